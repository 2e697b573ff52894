/*
 * Stages the example notice board for a signed-in student, over a notices route whose reply and
 * status each entry chooses: three notices, a 503 with a message, or an empty array.
 */
#include "example_screens.h"

#include "fixture_server.h"
#include "screen_driver.h"

#include "app/learning_platform_app.h"
#include "presentation/features/notices/notice_board_screen.h"
#include "widgets/navigation/navigator.h"

namespace {

// Three notices, served in the order n-3, n-2, n-1.
const QByteArray notices = R"json([
 {"_id":"n-3","title":"Mock exams next week","body":"Grade 10 and 12 batches sit a two-hour mock exam on Saturday. Bring a calculator and graph paper.","postedAt":"2025-03-03T09:30:00.000Z"},
 {"_id":"n-2","title":"New worksheet on quadratics","body":"The factorisation worksheet is in every batch. Hand it in before the next session.","postedAt":"2025-03-01T14:00:00.000Z"},
 {"_id":"n-1","title":"Holiday on Friday","body":"The academy is closed on Friday; Friday sessions move to Sunday at the same time.","postedAt":"2025-02-26T08:00:00.000Z"}
])json";

// The board pushed over a student's home, its notices answered with `reply`.
void showNoticeBoard(ScreenDriver& d, const QByteArray& reply, int status = 200)
{
    TestHttpServer& server = fixtureServer();
    server.on(QStringLiteral("GET /api/auth/profile"),
              {200, R"({"id":"u-student-1","name":"Asha Student","batches":[]})"});
    // Answered whatever the query string; the status lets the failed entry return 503 while the
    // others keep 200.
    server.on(QStringLiteral("GET /api/example/notices"), {status, reply});
    d.signIn(QStringLiteral("STUDENT"));
    d.finishStartUp();
    d.window().navigator().push(new NoticeBoardScreen);
    d.settle(300);
}

} // namespace

// One entry per state of the board; these names are what --screen takes.
std::vector<ScreenEntry> exampleEntries()
{
    return {
        {QStringLiteral("example-notices"), QStringLiteral("the example's notice board with three notices"),
         [](ScreenDriver& d) { showNoticeBoard(d, notices); }},
        {QStringLiteral("example-notices-failed"), QStringLiteral("the example's notice board after a failed load"),
         [](ScreenDriver& d) { showNoticeBoard(d, R"({"message":"The board is closed for maintenance"})", 503); }},
        {QStringLiteral("example-notices-empty"), QStringLiteral("the example's notice board with no notices"),
         [](ScreenDriver& d) { showNoticeBoard(d, "[]"); }},
    };
}
