/*
 * Draws the chat list and a group conversation from canned JSON served by the fixture server. Each
 * view first registers its routes, then signs in the student, finishes start-up, pushes a screen
 * and settles. The list view picks among a full reply, an empty array and a 500 error, or passes
 * the embedded flag. The conversation view also dispatches ConnectSocket and LoadMessages to the
 * app's ChatBloc before pushing the detail screen. Both views serve the same profile and chat
 * list, so their ids agree.
 */
#include "chat_screens.h"

#include "fixture_server.h"
#include "screen_driver.h"

#include "app/learning_platform_app.h"
#include "core/app_scope.h"
#include "presentation/features/chat/chat_bloc.h"
#include "presentation/features/chat/screens/chat_detail_screen.h"
#include "presentation/features/chat/screens/chat_list_screen.h"
#include "widgets/navigation/navigator.h"

namespace {

// Five chats with varied shapes. The direct chat has 2 unread and the batch group has 12 unread
// and a long latest message. The third chat has markup in a participant's name and 0 unread. One
// group has no participants and empty counts, and the last direct chat has no latest message and
// no counts at all.
const QByteArray chatList = R"json([
 {"_id":"chat-student-tutor","type":"direct","participants":[{"_id":"u-student-1","name":"Asha Student"},{"_id":"u-tutor-1","name":"Ravi Tutor"}],
  "latestMessage":{"content":"Expand it as (a + b)(a + b) and multiply every term by every term.","createdAt":"2024-05-01T15:07:00"},
  "unreadCounts":{"u-student-1":2}},
 {"_id":"chat-batch-b-1","type":"group","name":"Grade 8 Algebra","batch":{"_id":"b-1"},
  "participants":[{"_id":"u-tutor-1","name":"Ravi Tutor"},{"_id":"u-student-1","name":"Asha Student"}],
  "latestMessage":{"content":"I have uploaded the notes on factorisation. Please read them before the test, especially the part on common factors.","createdAt":"2024-05-01T09:41:00"},
  "unreadCounts":{"u-student-1":12}},
 {"_id":"chat-student-mentor","type":"direct","participants":[{"_id":"u-student-1","name":"Asha Student"},{"_id":"u-mentor-1","name":"Meera <b>Mentor</b>"}],
  "latestMessage":{"content":"Okay 👍","createdAt":"2024-04-30T18:02:00"},"unreadCounts":{"u-student-1":0}},
 {"_id":"chat-staff","type":"group","participants":[],"unreadCounts":{}},
 {"_id":"chat-student-admin","type":"direct","participants":[{"_id":"u-student-1","name":"Asha Student"},{"_id":"u-admin-1","name":"Arun Admin"}]}
])json";

// Seven messages, all in the batch group and in time order. They include a long question, a sender
// given only by an id, markup meant to show as typed, and a very long link.
const QByteArray messages = R"json([
 {"_id":"m1","chat":"chat-batch-b-1","sender":{"_id":"u-tutor-1","name":"Ravi Tutor"},"content":"Good morning! Did everyone get the worksheet?","createdAt":"2024-05-01T09:02:00"},
 {"_id":"m2","chat":"chat-batch-b-1","sender":{"_id":"u-student-1","name":"Asha Student"},"content":"Yes, I am on question 4 now.","createdAt":"2024-05-01T09:05:00"},
 {"_id":"m3","chat":"chat-batch-b-1","sender":{"_id":"u-mentor-1","name":"Meera Mentor"},"content":"Remember: isolate the variable first, then divide both sides.","createdAt":"2024-05-01T09:11:00"},
 {"_id":"m4","chat":"chat-batch-b-1","sender":{"id":"u-student-1","name":"Asha Student"},"content":"Why is (a + b)^2 not a^2 + b^2? I tried a = 1 and b = 2 and got 9 on one side and 5 on the other, so something is missing in the middle.","createdAt":"2024-05-01T09:20:00"},
 {"_id":"m5","chat":"chat-batch-b-1","sender":{"_id":"u-tutor-1","name":"Ravi Tutor"},"content":"Expand it as (a + b)(a + b): every term times every term gives a^2 + 2ab + b^2. The 2ab is the missing 4.","createdAt":"2024-05-01T09:24:00"},
 {"_id":"m6","chat":"chat-batch-b-1","sender":{"_id":"u-9"},"content":"<b>not bold</b> and a link: https://example.org/a/very/long/address/that/keeps/going/and/going","createdAt":"2024-05-01T09:30:00"},
 {"_id":"m7","chat":"chat-batch-b-1","sender":{"_id":"u-student-1","name":"Asha Student"},"content":"Got it, thank you! 🙏","createdAt":"2024-05-01T09:41:00"}
])json";

// The embedded view differs from the plain list only in the flag passed to ChatListScreen.
enum class ListView { chats, empty, failed, embedded };

void showList(ScreenDriver& d, ListView view)
{
    TestHttpServer& server = fixtureServer();
    // The profile's id, u-student-1, is the key used in each chat's unreadCounts, so the counts
    // shown are this student's.
    server.on(QStringLiteral("GET /api/auth/profile"), {200, R"({"id":"u-student-1","name":"Asha Student","batches":[]})"});
    // The failed view gets a 500 with a message body instead of a list.
    if (view == ListView::failed)
        server.on(QStringLiteral("GET /api/chats"), {500, R"({"message":"Database down"})"});
    else
        server.on(QStringLiteral("GET /api/chats"), {200, view == ListView::empty ? QByteArray("[]") : chatList});
    d.signIn(QStringLiteral("STUDENT"));
    d.finishStartUp();
    d.window().navigator().push(new ChatListScreen(view == ListView::embedded));
    d.settle(700);
}

void showConversation(ScreenDriver& d)
{
    TestHttpServer& server = fixtureServer();
    server.on(QStringLiteral("GET /api/auth/profile"), {200, R"({"id":"u-student-1","name":"Asha Student","batches":[]})"});
    server.on(QStringLiteral("GET /api/chats"), {200, chatList});
    server.on(QStringLiteral("GET /api/chats/chat-batch-b-1/messages"), {200, messages});
    d.signIn(QStringLiteral("STUDENT"));
    d.finishStartUp();
    // ChatBloc is read from the window's app scope, the same instance the detail screen uses. The
    // socket connect comes first and the message load second, both before the page is pushed.
    auto& chat = AppScope::read<ChatBloc>(&d.window());
    chat.add(ConnectSocket{QStringLiteral("u-student-1")});
    chat.add(LoadMessages{QStringLiteral("chat-batch-b-1")});
    // The id and title match the batch group in chatList and the chat field of every message.
    d.window().navigator().push(new ChatDetailScreen(QStringLiteral("chat-batch-b-1"), QStringLiteral("Grade 8 Algebra")));
    // The conversation gets the longest settle here, covering both the chat list and the messages
    // requests.
    d.settle(900);
}

} // namespace

// Each entry is a name, a description and the function that draws it.
std::vector<ScreenEntry> chatEntries()
{
    return {
        {QStringLiteral("chat-list"), QStringLiteral("the student's conversations, two with unread messages"),
         [](ScreenDriver& d) { showList(d, ListView::chats); }},
        {QStringLiteral("chat-list-embedded"), QStringLiteral("the chat list as a dashboard embeds it"),
         [](ScreenDriver& d) { showList(d, ListView::embedded); }},
        {QStringLiteral("chat-list-empty"), QStringLiteral("the chat list without conversations"),
         [](ScreenDriver& d) { showList(d, ListView::empty); }},
        {QStringLiteral("chat-list-failed"), QStringLiteral("the chat list after a failed load"),
         [](ScreenDriver& d) { showList(d, ListView::failed); }},
        {QStringLiteral("chat-conversation"), QStringLiteral("a group conversation, the student's own messages at the right"),
         [](ScreenDriver& d) { showConversation(d); }},
    };
}
