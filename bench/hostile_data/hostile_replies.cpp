/*
 * Builds, as hand-written JSON byte strings, the replies the scripted server gives for each
 * hostile case. routes() picks them from the surface and the case: a sign-in and a profile reply
 * for the role, the list under test, and small fixed answers for the side lists a page also loads.
 * The list under test is either one record carrying the long text (longText, or its first
 * megabyte) or 100,000 ordinary records. The record writers each take an index n and a text and
 * build one object. arrayOf joins those objects, Texts decides which index gets the long text, and
 * sessionDate turns an hour offset into a timestamp so that dated records differ.
 */
#include "hostile_replies.h"

#include <functional>

namespace HostileReplies {

namespace {

// The record count of every 100,000 case; message() also uses it as the hour offset of the
// earliest message.
constexpr int manyRecords = 100000;

// Adds no escaping, so every text passed through here is plain words with no quote or backslash,
// including the long sentence and the generated names.
QByteArray quoted(const QByteArray& text) { return '"' + text + '"'; }
QByteArray number(qint64 n) { return QByteArray::number(n); }

// A JSON array of `count` elements, each written by `element(n)`.
QByteArray arrayOf(int count, const std::function<QByteArray(int)>& element)
{
    // Writes the separator before every element but the first, so no trailing comma appears: a
    // count of 3 gives "[e0,e1,e2]", and a count of 0 gives "[]".
    QByteArray out = "[";
    for (int n = 0; n < count; ++n) {
        if (n)
            out += ',';
        out += element(n);
    }
    return out + ']';
}

// A person's name, a different one for most `n`.
QByteArray personName(int n)
{
    static const char* const first[] = {"Aarav", "Diya", "Kabir", "Meera", "Rohan", "Isha", "Vihaan", "Anaya", "Arjun", "Sara"};
    static const char* const last[] = {"Sharma", "Iyer", "Khan", "Das", "Patel", "Nair", "Gupta", "Menon", "Rao", "Singh"};
    // The first name follows the last digit of n and the surname the tens digit. The trailing
    // number makes every name distinct: n = 23 takes first[3], last[2] and " 23".
    return QByteArray(first[n % 10]) + ' ' + last[(n / 10) % 10] + ' ' + number(n);
}

// The text of record `n`, or the long one for the 30 MB case (one record).
struct Texts {
    bool huge = false;
    QByteArray longOne;
    // Only record 0 gets the long text, and only when huge. Since routes() then lists a single
    // record, that one record carries it.
    QByteArray of(int n, const QByteArray& ordinary) const { return huge && n == 0 ? longOne : ordinary; }
};

// The phone number is 9000000000 + n, computed in 64 bits, so the large ids of the side-list users
// still give ten digits.
QByteArray user(int n, const QByteArray& name, const char* role = "STUDENT")
{
    return "{\"_id\":\"u-" + number(n) + "\",\"id\":\"u-" + number(n) + "\",\"name\":" + quoted(name) + ",\"email\":\"student" + number(n)
           + "@korvani.test\",\"role\":\"" + role + "\",\"phone\":\"+91" + QByteArray::number(9000000000LL + n) + "\"}";
}

// `syllabus` is pasted in raw as a JSON array, which lets the syllabus-editor case nest 100,000
// chapters inside one course.
QByteArray course(int n, const QByteArray& description, const QByteArray& syllabus = "[]")
{
    return "{\"_id\":\"c-" + number(n) + "\",\"id\":\"c-" + number(n) + "\",\"name\":\"Course " + number(n)
           + ": Algebra Foundations\",\"description\":" + quoted(description)
           + ",\"grade\":\"Class 8\",\"subject\":\"Mathematics\",\"batchCount\":1,\"syllabus\":" + syllabus + '}';
}

QByteArray category(int n, const QByteArray& name)
{
    return "{\"_id\":\"cat-" + number(n) + "\",\"id\":\"cat-" + number(n) + "\",\"name\":" + quoted(name) + ",\"maxMembers\":30,\"fees\":2500}";
}

// About 320 bytes: 100,000 of them stay under the reply limit
// (NetworkLimits::maxReplyBytes, 32 MB), as the batches a server can send do.
QByteArray batch(int n, const QByteArray& name)
{
    return "{\"_id\":\"b-" + number(n) + "\",\"id\":\"b-" + number(n) + "\",\"name\":" + quoted(name)
           + ",\"course\":{\"id\":\"c-1\",\"name\":\"Algebra\"},\"category\":{\"id\":\"cat-1\",\"name\":\"Regular\"},"
             "\"timePeriod\":\"05:00 PM - 06:00 PM\",\"daysOfWeek\":\"Monday, Friday\",\"tutor\":{\"id\":\"u-t1\",\"name\":\"Ravi Tutor\"},"
             "\"mentors\":[],\"students\":[],\"classLink\":\"https://meet.test/"
           + number(n) + "\"}";
}

// Every chapter has empty topic, video, slide and question lists, so the size of the reply comes
// from the number of chapters and their titles.
QByteArray chapter(const QByteArray& title)
{
    return "{\"title\":" + quoted(title) + ",\"topics\":[],\"videos\":[],\"slides\":[],\"practiceQuestions\":[]}";
}

QByteArray worksheet(int n, const QByteArray& description)
{
    return "{\"_id\":\"ws-" + number(n) + "\",\"title\":\"Worksheet " + number(n) + ": factorising\",\"maxScore\":20,\"description\":"
           + quoted(description)
           + ",\"dueDate\":\"2026-12-18T16:00:00.000Z\",\"sessionDate\":\"2026-12-10T17:00:00.000Z\",\"isDownloadable\":true,"
             "\"fileUrl\":\"uploads/worksheets/a4-portrait.pdf\"}";
}

QByteArray exam(int n, const QByteArray& description)
{
    return "{\"_id\":\"e-" + number(n) + "\",\"title\":\"Quiz " + number(n) + ": linear equations\",\"description\":" + quoted(description)
           + ",\"batch\":\"b-1\",\"duration\":30,\"questions\":[{\"_id\":\"q-" + number(n)
           + "\",\"course\":\"c-1\",\"marks\":1,\"type\":\"MCQ_SINGLE\",\"text\":\"What is 2 + 3?\",\"options\":[\"4\",\"5\"],"
             "\"correctAnswers\":[\"5\"]}],\"createdAt\":\"2026-12-01T10:00:00.000Z\"}";
}

// A session date `n` hours before the end of 2026, so every note has its own session.
QByteArray sessionDate(int n)
{
    // A fixed epoch keeps every generated date the same from run to run.
    static const qint64 end = 1798761600;   // 2027-01-01T00:00:00Z
    const qint64 at = end - qint64(n + 1) * 3600;
    // The double modulo keeps the seconds of the day in 0..86399 even when `at` is negative, so
    // `days` is a whole number of days. For n = 0, at is one hour before the epoch: seconds =
    // 82800 gives hour 23 of the day before.
    const qint64 seconds = ((at % 86400) + 86400) % 86400, days = (at - seconds) / 86400;   // also before 1970
    // Civil date from days since 1970-01-01 (Howard Hinnant's algorithm).
    const qint64 z = days + 719468, era = z / 146097, doe = z - era * 146097;
    // Days are counted from a March-based year inside 400-year eras of 146097 days, so the leap
    // day falls at the end of each counted year.
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
    // mp counts months from March: values below 10 map to March through December, and 10 and 11
    // map to January and February, which belong to the next civil year, hence the `+ (m <= 2)`.
    const qint64 d = doy - (153 * mp + 2) / 5 + 1, m = mp < 10 ? mp + 3 : mp - 9, y = yoe + era * 400 + (m <= 2);
    return QStringLiteral("%1-%2-%3T%4:00:00.000Z")
        .arg(y)
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(d, 2, 10, QLatin1Char('0'))
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .toLatin1();
}

// Each note's session is n hours back, so no two teacher notes share a session date.
QByteArray teacherNote(int n, const QByteArray& description)
{
    return "{\"_id\":\"tn-" + number(n) + "\",\"title\":\"Session " + number(n) + ": linear equations\",\"description\":" + quoted(description)
           + ",\"fileUrl\":\"uploads/notes/linear-equations.pdf\",\"isDownloadable\":true,\"sessionDate\":\"" + sessionDate(n)
           + "\",\"batch\":\"b-1\",\"criteria\":[\"Completed on time\",\"Shows every step\"]}";
}

QByteArray studentNote(int n)
{
    // The status alternates, even n SUBMITTED and odd n REVIEWED, so both kinds appear in the
    // list.
    return "{\"_id\":\"sn-" + number(n) + "\",\"title\":\"My working " + number(n) + "\",\"description\":\"Questions 1 to 5.\","
           "\"fileUrl\":\"uploads/notes/working.pdf\",\"sessionDate\":\"" + sessionDate(n) + "\",\"student\":{\"_id\":\"u-" + number(n)
           + "\",\"name\":" + quoted(personName(n)) + "},\"status\":\"" + (n % 2 ? "REVIEWED" : "SUBMITTED")
           + "\",\"criteriaValues\":{\"Completed on time\":\"Y\"}}";
}

// A past session of the batch, `n` days before the end of 2026.
QByteArray pastSession(int n)
{
    // Sessions are whole days apart: n is multiplied by 24 hours, so 100,000 sessions reach about
    // 274 years back.
    return "{\"_id\":\"s-" + number(n) + "\",\"batch\":\"b-1\",\"date\":\"" + sessionDate(n * 24) + "\",\"status\":\"completed\"}";
}

QByteArray performances(int studentCount, int taskCount, const Texts& names)
{
    // Task t takes types[t % 4], so practice questions, the only ones given a score, are every
    // fourth task.
    static const char* const types[] = {"video", "slide", "practice_question", "topic"};
    // Only student 0 can carry the long name. With (1, 1) that is the single student in the reply.
    const QByteArray students = arrayOf(studentCount, [&](int n) {
        return "{\"_id\":\"u-" + number(n) + "\",\"name\":" + quoted(names.of(n, personName(n))) + ",\"email\":\"student" + number(n)
               + "@korvani.test\"}";
    });
    // Assignments run task by task, each covering every student. With 1000 students and 100 tasks,
    // k = 2501 is task 2 for student 501: a practice question scored 2501 % 11 = 4, completed
    // because 2501 % 3 is 2.
    const QByteArray assignments = arrayOf(studentCount * taskCount, [&](int k) {
        const int task = k / studentCount, student = k % studentCount;
        const QByteArray type = types[task % 4];
        QByteArray out = "{\"_id\":\"a-" + number(k) + "\",\"batch\":\"b-1\",\"student\":\"u-" + number(student) + "\",\"itemTitle\":\"Task "
                         + number(task + 1) + ": linear equations\",\"itemType\":\"" + type + "\",\"status\":\""
                         + (k % 3 ? "completed" : "pending") + '"';
        if (type == "practice_question")
            out += ",\"score\":" + number(k % 11) + ",\"totalQuestions\":10";
        return out + '}';
    });
    return "{\"students\":" + students + ",\"assignments\":" + assignments + '}';
}

// One chapter of the student's performance report, with a topic.
QByteArray subject(int n, const QByteArray& name)
{
    // Both scores stay in 0..100 through the modulo by 101.
    return "{\"subject\":" + quoted(name) + ",\"combined_score\":" + number(n % 101) + ",\"average_score\":" + number((n * 7) % 101)
           + ",\"total_exams\":3,\"marks_obtained\":45,\"total_marks\":60,\"performance_rating\":\"Good\",\"topics\":[{\"topic\":"
             "\"Solving for x\",\"score_percentage\":80,\"marks_obtained\":8,\"total_marks\":10}]}";
}

// A DeepSeek reply whose content is the JSON object the assistant asks for,
// its reply being `text`.
QByteArray assistantAnswer(const QByteArray& text)
{
    // The content is a JSON string that itself holds an escaped JSON object, and `text` goes into
    // its inner reply field with no escaping at either level.
    return "{\"id\":\"hostile\",\"object\":\"chat.completion\",\"choices\":[{\"index\":0,\"message\":{\"role\":\"assistant\","
           "\"content\":\"{\\\"is_math_related\\\":true,\\\"reply\\\":\\\""
           + text + "\\\"}\"},\"finish_reason\":\"stop\"}]}";
}

// A direct chat with the student whose last message is `latest`, as a server
// lists it but for its own times and the sender's name: about 320 bytes, so a
// list of 100,000 stays within the client's 32 MB reply limit.
QByteArray chat(int n, const QByteArray& latest)
{
    // The unread count cycles 0, 1, 2 with n.
    return "{\"_id\":\"chat-" + number(n) + "\",\"type\":\"direct\",\"participants\":[{\"_id\":\"u-student-1\",\"name\":\"Asha Student\"},"
                                           "{\"_id\":\"u-"
           + number(n) + "\",\"name\":" + quoted(personName(n)) + "}],\"latestMessage\":{\"sender\":{\"_id\":\"u-" + number(n)
           + "\"},\"content\":" + quoted(latest) + ",\"createdAt\":\"2026-12-15T16:17:40.342Z\"},\"unreadCounts\":{\"u-student-1\":"
           + number(n % 3) + "}}";
}

// A group chat named `name`, the student among its members.
QByteArray groupChat(int n, const QByteArray& name)
{
    // The long name is the only large field. The other members and the latest message are fixed,
    // so the size of the reply comes from the name alone.
    return "{\"_id\":\"chat-" + number(n) + "\",\"type\":\"group\",\"name\":" + quoted(name)
           + ",\"participants\":[{\"_id\":\"u-student-1\",\"name\":\"Asha Student\"},{\"_id\":\"u-tutor-1\",\"name\":\"Ravi Tutor\"}],"
             "\"latestMessage\":{\"sender\":{\"_id\":\"u-tutor-1\"},\"content\":\"See you in class.\",\"createdAt\":\"2026-12-15T16:17:40.342Z\"},"
             "\"unreadCounts\":{\"u-student-1\":1}}";
}

QByteArray message(int n, const QByteArray& content)
{
    // Senders alternate: odd n is the student, even n the tutor.
    const QByteArray sender = n % 2 ? "{\"_id\":\"u-student-1\",\"name\":\"Asha Student\"}" : "{\"_id\":\"u-tutor-1\",\"name\":\"Ravi Tutor\"}";
    // The timestamp is (100000 - n) hours back, so later n has a later time and the list runs
    // oldest first.
    return "{\"_id\":\"m-" + number(n) + "\",\"chat\":\"chat-1\",\"sender\":" + sender + ",\"content\":" + quoted(content)
           + ",\"createdAt\":\"" + sessionDate(manyRecords - n) + "\"}";
}

QByteArray signIn(const QString& role)
{
    // Any role other than ADMIN or TUTOR gets the student's id and name.
    const QByteArray id = role == QLatin1String("ADMIN") ? "u-admin-1" : role == QLatin1String("TUTOR") ? "u-tutor-1" : "u-student-1";
    const QByteArray name = role == QLatin1String("ADMIN") ? "Arun Admin" : role == QLatin1String("TUTOR") ? "Ravi Tutor" : "Asha Student";
    return "{\"token\":\"hostile\",\"user\":{\"_id\":\"" + id + "\",\"id\":\"" + id + "\",\"name\":\"" + name
           + "\",\"email\":\"someone@korvani.test\",\"role\":\"" + role.toLatin1() + "\"}}";
}

QByteArray profile(const QString& role)
{
    // Uses the same id mapping as signIn, so the profile agrees with the signed-in user. Its batch
    // list is empty.
    const QByteArray id = role == QLatin1String("ADMIN") ? "u-admin-1" : role == QLatin1String("TUTOR") ? "u-tutor-1" : "u-student-1";
    return "{\"_id\":\"" + id + "\",\"id\":\"" + id + "\",\"name\":\"Someone\",\"role\":\"" + role.toLatin1() + "\",\"batches\":[]}";
}

} // namespace

QByteArray longText()
{
    static const QByteArray sentence = "Every student factorises the expression and checks each root by expanding the product again. ";
    QByteArray text;
    // Reserving up front avoids repeated growth of a 30 MB buffer while the sentence is appended.
    text.reserve(30000000);
    while (text.size() < 30000000)
        text += sentence;
    // The loop can overshoot by up to one sentence, and truncating makes the text exactly
    // 30,000,000 bytes.
    text.truncate(30000000);
    return text;
}

Routes routes(const QString& surface, const QString& kase, const QString& role)
{
    // The 1 MB case counts as huge, so its list is one record, but its long text is cut to
    // 1,000,000 bytes.
    const bool oneMegabyte = kase == QLatin1String("1mb-message");
    // The chat's own: a group named with 30 MB, a live message of 30 MB, a megabyte pasted into the field.
    const bool chatCase = kase == QLatin1String("30mb-name") || kase == QLatin1String("live-30mb") || kase == QLatin1String("1mb-paste");
    const bool huge = oneMegabyte || kase == QLatin1String("30mb-text") || kase == QLatin1String("30mb-name");
    // Any other case name gets no routes at all, not even sign-in.
    if (!huge && !chatCase && kase != QLatin1String("100k-records") && kase != QLatin1String("100k-candidates"))
        return {};
    // In live-30mb and 1mb-paste huge is false, so longOne stays empty and those lists are
    // ordinary. The chat branch places the live case's long text itself.
    Texts texts{huge, oneMegabyte ? longText().left(1000000) : huge ? longText() : QByteArray()};
    // A huge case lists one record and every other case lists 100,000.
    const int count = huge ? 1 : manyRecords;
    // Wraps a record writer so that record n gets the long text when Texts chooses it, and
    // otherwise the text `ordinary` makes for n.
    const auto list = [&](const std::function<QByteArray(int, const QByteArray&)>& record, const std::function<QByteArray(int)>& ordinary) {
        return arrayOf(count, [&](int n) { return record(n, texts.of(n, ordinary(n))); });
    };

    // Every case signs in and loads the profile for the role it was given, before any surface's
    // own routes.
    Routes out{{QStringLiteral("POST /api/auth/login"), signIn(role)}, {QStringLiteral("GET /api/auth/profile"), profile(role)}};
    // Small answers of what the administration's pages load beside their own list.
    const QByteArray someUsers = "[" + user(900001, "Ravi Tutor", "TUTOR") + ',' + user(900002, "Meera Mentor", "MENTOR") + ']';
    const QByteArray someCourses = "[" + course(1, "Expressions, equations and graphs.") + ']';
    const QByteArray someCategories = "[" + category(1, "Regular") + ']';
    const QByteArray someBatches = "[" + batch(1, "Grade 8 Algebra") + ']';

    // The users surface gets a paged object whose total equals the record count and hasMore is
    // false. The route key holds the query exactly as listed here.
    if (surface == QLatin1String("users")) {
        const QByteArray page = "{\"data\":" + list([](int n, const QByteArray& name) { return user(n, name); }, personName)
                                + ",\"page\":1,\"total\":" + number(count) + ",\"hasMore\":false}";
        out.append({QStringLiteral("GET /api/users?page=1&limit=20&role=STUDENT"), page});
    } else if (surface == QLatin1String("courses")) {
        out.append({QStringLiteral("GET /api/courses"),
                    list([](int n, const QByteArray& text) { return course(n, text); }, [](int) { return QByteArray("Expressions, equations and graphs."); })});
    } else if (surface == QLatin1String("categories") || surface == QLatin1String("batches")) {
        // Categories and batches share their side routes. Whichever surface is tested gets the
        // large list, and the other list stays one entry.
        out.append({QStringLiteral("GET /api/stats/dashboard"), "{\"totals\":{\"students\":1,\"tutors\":1,\"courses\":1,\"batches\":1}}"});
        const bool categories = surface == QLatin1String("categories");
        out.append({QStringLiteral("GET /api/batch-categories"),
                    categories ? list(category, [](int n) { return "Category " + number(n) + ": regular"; }) : someCategories});
        out.append({QStringLiteral("GET /api/batches"),
                    categories ? someBatches : list(batch, [](int n) { return "Grade 8 Algebra " + number(n); })});
        out.append({QStringLiteral("GET /api/courses"), someCourses});
        out.append({QStringLiteral("GET /api/users"), someUsers});
    } else if (surface == QLatin1String("enrolment-filter")) {
        // 100,000 students in no batch.
        out.append({QStringLiteral("GET /api/users"), arrayOf(manyRecords, [](int n) { return user(n, personName(n)); })});
        // The enrolment dialog searches the users reply. It is a bare array of 100,000 students
        // whatever the case, while the side lists stay small.
        out.append({QStringLiteral("GET /api/batches"), someBatches});
        out.append({QStringLiteral("GET /api/batch-categories"), someCategories});
        out.append({QStringLiteral("GET /api/courses"), someCourses});
    } else if (surface == QLatin1String("syllabus-editor")) {
        // All chapters sit in one course's syllabus, so the editor opens one course holding the
        // whole count.
        const QByteArray chapters = list([](int, const QByteArray& title) { return chapter(title); },
                                         [](int n) { return "Chapter " + number(n + 1) + ": equations and their graphs"; });
        out.append({QStringLiteral("GET /api/courses"), "[" + course(1, "A course of many chapters.", chapters) + ']'});
    } else if (surface == QLatin1String("worksheets")) {
        out.append({QStringLiteral("GET /api/Worksheets/batch/b-1"),
                    list(worksheet, [](int) { return QByteArray("Factorise each expression and check by expanding."); })});
    } else if (surface == QLatin1String("exams")) {
        out.append({QStringLiteral("GET /api/exams/batch/b-1"),
                    list(exam, [](int) { return QByteArray("Ten quick questions on one-variable equations."); })});
    } else if (surface == QLatin1String("notes")) {
        // The notes (in the 100,000 case half of them teacher notes, half
        // students' notes), and the batch's past sessions the list also
        // shows: 100,000 of them, a day apart, in that case.
        const int teacherNotes = huge ? 1 : manyRecords / 2;
        // A huge case has one teacher note with the long text and no student notes. The 100,000
        // case splits evenly, 50,000 and 50,000.
        out.append({QStringLiteral("GET /api/notes/batch/b-1/all"),
                    "{\"teacherNotes\":" + arrayOf(teacherNotes, [&](int n) { return teacherNote(n, texts.of(n, "Worked examples and the homework.")); })
                        + ",\"studentSubmissions\":" + arrayOf(huge ? 0 : manyRecords / 2, studentNote) + '}'});
        // A huge case gets three past sessions, enough to show the list without adding size.
        out.append({QStringLiteral("GET /api/schedules/batch/b-1/past"), arrayOf(huge ? 3 : manyRecords, pastSession)});
    } else if (surface == QLatin1String("performance-grid")) {
        // A huge case is one student and one task. Otherwise 1000 students and 100 tasks make
        // 100,000 assignments.
        out.append({QStringLiteral("GET /api/assignments/batch/b-1/performances"), huge ? performances(1, 1, texts) : performances(1000, 100, texts)});
    } else if (surface == QLatin1String("chat-list") && kase == QLatin1String("30mb-name")) {
        // This branch must come before the general chat-list branch, because else-if order picks
        // the first match and that branch would otherwise serve the 30mb-name case.
        out.append({QStringLiteral("GET /api/chats"), "[" + groupChat(0, texts.longOne) + ',' + chat(1, "See you in class.") + ']'});
    } else if (surface == QLatin1String("performance")) {
        // The summary's subjects_count reports the same count as the subjects list: 1 or 100,000.
        out.append({QStringLiteral("GET /api/exams/performance"),
                    "{\"subjects\":" + list(subject, [](int n) { return "Chapter " + number(n) + ": linear equations"; })
                        + ",\"overall\":{\"total_exams\":3,\"average_score\":72.5,\"performance_rating\":\"Good\",\"marks_obtained\":45,"
                          "\"total_marks\":60},\"summary\":{\"total_exams\":3,\"subjects_count\":"
                        + number(count) + ",\"overall_performance\":72.5}}"});
    } else if (surface == QLatin1String("assistant")) {
        // A huge case answers with the 30 MB text and any other case with a short reply. The
        // answer is always one completion.
        out.append({QStringLiteral("POST /api/chat/completions"), assistantAnswer(texts.of(0, "Add 2 and 3 to get 5."))});
    } else if (surface == QLatin1String("chat-list")) {
        // For 30mb-text this gives one chat whose latest message is the long text, and for
        // 100k-records 100,000 chats.
        out.append({QStringLiteral("GET /api/chats"), list(chat, [](int n) { return "See you in class, question " + number(n) + " is done."; })});
    } else if (surface == QLatin1String("chat-conversation") && chatCase) {
        // A short conversation; after the live message the server lists it as the chat's last.
        const auto said = [](int n) { return message(n, "I am on question " + number(n) + " now: the roots are 2 and 3."); };
        // Only live-30mb lists the 30 MB latest message. 1mb-paste and 30mb-name keep a short one.
        // Either way the conversation holds 20 messages.
        out.append({QStringLiteral("GET /api/chats"), "[" + chat(1, kase == QLatin1String("live-30mb") ? longText() : "See you in class.") + ']'});
        out.append({QStringLiteral("GET /api/chats/chat-1/messages"), arrayOf(20, said)});
    } else if (surface == QLatin1String("chat-conversation")) {
        // Covers 30mb-text, 100k-records and 1mb-message: one long message, 100,000 messages, or
        // one message of 1,000,000 bytes.
        out.append({QStringLiteral("GET /api/chats"), "[" + chat(1, "See you in class.") + ']'});
        out.append({QStringLiteral("GET /api/chats/chat-1/messages"),
                    list(message, [](int n) { return "I am on question " + number(n) + " now: the roots are 2 and 3."; })});
    } else {
        // An unknown surface returns nothing, even when the case name is known.
        return {};
    }
    return out;
}

} // namespace HostileReplies
