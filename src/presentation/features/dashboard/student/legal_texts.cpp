/*
 * Builds the two fixed legal texts from lists of lines. Each empty string in a list becomes a
 * blank line separating the headed sections.
 */
#include "presentation/features/dashboard/student/legal_texts.h"

#include <QStringList>

namespace {

// `join` puts a line break between lines and the appended one ends the text, so {"a", "", "b"}
// gives "a\n\nb\n".
QString joined(const QStringList& lines) { return lines.join(u'\n') + u'\n'; }

} // namespace

namespace LegalTexts {

QString privacyPolicy()
{
    // Lines appear in this order to the reader: a lead paragraph, then headed sections with dash
    // bullets, each section set off by a `QString()` entry.
    return joined({
        QStringLiteral("At Korvani Learn, we are committed to protecting your privacy. This Privacy Policy explains how we "
                       "collect, use, disclose, and safeguard your information when you use our application."),
        QString(),
        QStringLiteral("Information We Collect:"),
        QStringLiteral("- Personal identification information (Name, email address)"),
        QStringLiteral("- Academic performance data"),
        QStringLiteral("- Device information for analytics"),
        QString(),
        QStringLiteral("How We Use Your Information:"),
        QStringLiteral("- To provide and maintain our service"),
        QStringLiteral("- To notify you about changes to our service"),
        QStringLiteral("- To provide customer support"),
        QStringLiteral("- To gather analysis for improvements"),
        QString(),
        QStringLiteral("Data Security:"),
        QStringLiteral("We implement appropriate technical and organizational measures to maintain the safety of your personal data."),
    });
}

QString termsOfService()
{
    // Same shape as `privacyPolicy`: one opening sentence, then three headed sections separated by
    // empty entries that become blank lines.
    return joined({
        QStringLiteral("By accessing or using the Korvani Learn application, you agree to be bound by these Terms of Service."),
        QString(),
        QStringLiteral("User Responsibilities:"),
        QStringLiteral("- You must provide accurate information"),
        QStringLiteral("- You are responsible for maintaining the confidentiality of your account"),
        QStringLiteral("- You agree not to distribute exam content or solutions"),
        QString(),
        QStringLiteral("Intellectual Property:"),
        QStringLiteral("All content, features, and functionality are and will remain the exclusive property of Korvani Learn and its licensors."),
        QString(),
        QStringLiteral("Termination:"),
        QStringLiteral("We may terminate or suspend your account immediately for any violation of these Terms."),
    });
}

} // namespace LegalTexts
