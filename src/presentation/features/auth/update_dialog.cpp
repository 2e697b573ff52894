/*
 * Builds a dark modal dialog that offers a newer build, with a title row, a scrolling body and two
 * buttons. The body holds the version and, when present, the release notes. Every text from the
 * server passes through shownText before it is laid out. fitTo fixes the dialog's size, first at
 * the preferred width and then, in open, to suit the host window, capping the body so the buttons
 * stay visible. "Later" rejects the dialog; "Update Now" accepts it and then hands a checked web
 * address to the replaceable launcher.
 */
#include "presentation/features/auth/update_dialog.h"

#include "widgets/navigation/dialogs.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/look.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "platform/url_launcher.h"
#include "widgets/icon_view.h"
#include "widgets/themed_label.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// As wide as this, narrower in a small window, keeping 40 pixels clear on either side.
constexpr int preferredWidth = 440;
// The dialog never gets narrower than this, even when the window minus its insets is narrower.
constexpr int narrowestWidth = 280;
constexpr int windowInset = 40;
constexpr int windowInsetVertical = 24;

ThemedLabel* textLabel(const QString& text, const QFont& font, TextTone tone)
{
    auto* label = new ThemedLabel(text, tone);
    label->setFont(font);
    // Wrapping makes each label's height depend on its width, which fitTo relies on.
    label->setWordWrap(true);
    return label;
}

} // namespace

UpdateDialog::UpdateDialog(const UpdateOffer& update, QWidget* parent)
    : QDialog(parent), m_update(update), m_launcher(UrlLauncher::launch),
      m_later(new QPushButton(QStringLiteral("Later"))), m_updateNow(new QPushButton(QStringLiteral("Update Now")))
{
    setObjectName(QStringLiteral("updateDialog"));
    setWindowTitle(QStringLiteral("Update Available!"));
    setModal(true);
    // Always dark: the dark theme's card colour behind white text.
    AppTheme::applyTo(this, AppTheme::darkTheme());

    auto* title = new QHBoxLayout;
    title->setSpacing(10);
    auto* icon = new IconView(AppIcon::update, 28);
    icon->setIconColor(AppColors::primary);
    title->addWidget(icon);
    title->addWidget(textLabel(QStringLiteral("Update Available!"), AppFonts::font(TextRole::title), TextTone::text), 1);

    // The body scrolls when long notes would make the dialog taller than the window.
    m_body = new QWidget;
    m_body->setAttribute(Qt::WA_TranslucentBackground);
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(textLabel(QStringLiteral("A new version (v") + shownText(update.latestVersion)
                                  + QStringLiteral(") of Korvani is available."),
                              AppFonts::font(TextRole::bodyLarge), TextTone::text));
    // Empty notes also leave out the heading and its spacing.
    if (!update.releaseNotes.isEmpty()) {
        body->addSpacing(Spacing::sm);
        body->addWidget(textLabel(QStringLiteral("What's New:"), AppFonts::font(FontTokens::releaseNotesHeading), TextTone::text));
        body->addSpacing(Spacing::xxs);
        ThemedLabel* notes = textLabel(shownText(update.releaseNotes), AppFonts::font(TextRole::body), TextTone::text70);
        notes->setObjectName(QStringLiteral("releaseNotes"));
        body->addWidget(notes);
    }

    m_later->setObjectName(QStringLiteral("updateLater"));
    m_later->setFlat(true);
    m_later->setFont(AppFonts::font(FontTokens::quietAction));
    m_later->setCursor(Qt::PointingHandCursor);
    Look::setButton(m_later, ButtonVariant::text, ButtonShape::pill, Accent::muted);
    m_updateNow->setObjectName(QStringLiteral("updateNow"));
    m_updateNow->setFont(AppFonts::font(FontTokens::strongText));
    m_updateNow->setCursor(Qt::PointingHandCursor);
    m_updateNow->setDefault(true);
    // A stadium: the corners are half the height (a larger radius would not be drawn at all).
    m_later->setFixedHeight(36);
    m_updateNow->setFixedHeight(36);
    Look::setButton(m_updateNow, ButtonVariant::filled, ButtonShape::stadium);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(Spacing::xs);
    actions->addStretch();
    actions->addWidget(m_later);
    actions->addWidget(m_updateNow);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::lg);
    layout->setSpacing(0);
    layout->addLayout(title);
    layout->addSpacing(Spacing::md);
    m_bodyScroll = new QScrollArea;
    m_bodyScroll->setWidget(m_body);
    m_bodyScroll->setWidgetResizable(true);
    m_bodyScroll->setFrameShape(QFrame::NoFrame);
    m_bodyScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Look::setSurface(m_bodyScroll, Surface::clear);
    layout->addWidget(m_bodyScroll);
    layout->addSpacing(Spacing::xl);
    layout->addLayout(actions);

    // Sets no height limit here; open refits the dialog to the actual window.
    fitTo(preferredWidth, QWIDGETSIZE_MAX);

    connect(m_later, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_updateNow, &QPushButton::clicked, this, &UpdateDialog::updateNow);
}

QString UpdateDialog::shownText(const QString& text)
{
    // Text at or under the limit comes back unchanged, with no ellipsis.
    if (text.size() <= maxShownChars)
        return text;
    qsizetype end = maxShownChars;
    // A high surrogate at the last kept position would split a pair, so the cut moves back by one.
    if (text.at(end - 1).isHighSurrogate())
        --end;
    // A break in the last tenth, so the text does not end in the middle of a word.
    for (qsizetype at = end; at > maxShownChars * 9 / 10; --at) {
        if (text.at(at).isSpace()) {
            end = at;
            break;
        }
    }
    // Drops whitespace before the ellipsis, so text that is blank up to the cut ends as the
    // ellipsis alone.
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end) + QChar(0x2026);
}

UpdateDialog* UpdateDialog::open(const QWidget* context, const UpdateOffer& update)
{
    auto* dialog = new UpdateDialog(update);
    const QWidget* window = context->window();
    // The width is the window's width minus two insets, held between 280 and 440: a 600-pixel
    // window gives 440 and a 300-pixel one gives 280. The height cap is the window's height minus
    // 48, but at least 200.
    dialog->fitTo(qBound(narrowestWidth, window->width() - 2 * windowInset, preferredWidth),
                  qMax(200, window->height() - 2 * windowInsetVertical));
    Dialogs::show(context, dialog);
    return dialog;
}

void UpdateDialog::fitTo(int width, int maxHeight)
{
    // As tall as the wrapped texts need at that width, and no taller than
    // `maxHeight`: then the body scrolls and the buttons stay in view.
    setFixedWidth(width);
    // The body's wrapped height at the width left inside the layout's side margins.
    const int bodyHeight = m_body->heightForWidth(width - layout()->contentsMargins().left() - layout()->contentsMargins().right());
    // Giving the scroll area the full body height first makes the dialog's own height-for-width
    // equal its height with nothing scrolled.
    m_bodyScroll->setFixedHeight(bodyHeight);
    const int height = heightForWidth(width);
    if (height > maxHeight)
        m_bodyScroll->setFixedHeight(qMax(48, bodyHeight - (height - maxHeight)));
    // Recomputed after the shrink, so the fixed height includes the reduced body.
    setFixedHeight(heightForWidth(width));
}

void UpdateDialog::updateNow()
{
    // Closed first; the address is opened after, and only a web address.
    accept();
    // With no address, the dialog is only closed.
    if (m_update.downloadUrl.isEmpty())
        return;
    const QUrl address(m_update.downloadUrl, QUrl::StrictMode);
    // An empty launcher set through setLauncher also ends here, and the launcher's result is not
    // used.
    if (!UrlLauncher::isWebAddress(address) || !m_launcher)
        return;
    m_launcher(address);
}
