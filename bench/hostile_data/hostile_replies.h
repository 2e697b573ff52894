#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// The hostile replies of the benchmark's cases, as a scripted server answers
// them: every surface's list or record either with one text of 30 MB or with
// 100,000 records, and the small replies the surface asks for beside it.
namespace HostileReplies {

// "METHOD /api/path" and the body answered to it with status 200.
using Routes = QList<std::pair<QString, QByteArray>>;

// One text of 30,000,000 characters: plain words without a line break.
QByteArray longText();

// The replies of `surface` in `kase` ("30mb-text", "100k-records", "1mb-message",
// "100k-candidates"), the sign-in of `role` ("ADMIN", "TUTOR", "STUDENT")
// among them; empty for a case the benchmark does not know.
Routes routes(const QString& surface, const QString& kase, const QString& role);

} // namespace HostileReplies
