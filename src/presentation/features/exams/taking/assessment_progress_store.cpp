/*
 * Saves and restores an in-progress placement test in a key-value store, one key per field, and
 * holds one finished submission waiting to be sent. save compares each value's text with m_known,
 * the text it believes each key holds, and writes only the keys that differ. The question list is
 * tracked apart in m_knownQuestions and, when it changes, is made on the store's writer thread.
 * load rebuilds the progress; any malformed value throws ReadError from the reading steps, which
 * load turns into a failure result, and only a full read refreshes both caches. clear removes
 * every progress key and records each as known to be absent.
 */
#include "presentation/features/exams/taking/assessment_progress_store.h"

#include "core/json/json.h"
#include "platform/key_value_store.h"

namespace K = AssessmentProgressKeys;

namespace {

// Builds a JSON array from each record's json(), in list order.
template <typename R>
JsonArray arrayOf(const QList<R>& records)
{
    JsonArray array;
    for (const R& record : records)
        array.append(record.json());
    return array;
}

QString jsonText(const JsonValue& value) { return QString::fromUtf8(Json::write(value)); }

// Thrown out of the reading steps with what is wrong; caught once in load().
struct ReadError {
    QString what;
};

// An absent key gives the fallback, but a present key that is not an integer fails the whole load.
int readInt(const KeyValueStore& store, const QString& key, int fallback)
{
    if (!store.contains(key))
        return fallback;
    const std::optional<int> value = store.getInt(key);
    if (!value)
        throw ReadError{key + QStringLiteral(" is not an integer")};
    return *value;
}

bool readBool(const KeyValueStore& store, const QString& key, bool fallback)
{
    if (!store.contains(key))
        return fallback;
    const std::optional<bool> value = store.getBool(key);
    if (!value)
        throw ReadError{key + QStringLiteral(" is not a boolean")};
    return *value;
}

// An absent string means no value; text that does not parse as JSON throws.
std::optional<JsonValue> readJson(const KeyValueStore& store, const QString& key)
{
    const std::optional<QString> text = store.getString(key);
    if (!text)
        return std::nullopt;
    std::optional<JsonValue> value = Json::parse(text->toUtf8());
    if (!value)
        throw ReadError{key + QStringLiteral(" is not JSON")};
    return value;
}

// An absent key reads as an empty list.
JsonArray readArray(const KeyValueStore& store, const QString& key)
{
    const std::optional<JsonValue> value = readJson(store, key);
    if (!value)
        return {};
    if (!value->isArray())
        throw ReadError{key + QStringLiteral(" is not a JSON list")};
    return value->toArray();
}

template <typename R>
QList<R> readRecords(const KeyValueStore& store, const QString& key)
{
    QList<R> records;
    for (const JsonValue& entry : readArray(store, key)) {
        if (!entry.isMap())
            throw ReadError{key + QStringLiteral(" holds an entry that is not an object")};
        // Each object becomes a record through R's map constructor; any other kind of entry stops
        // the load.
        records.append(R(entry.toMap()));
    }
    return records;
}

// The members of a stored object, named by question index.
template <typename T, typename Read>
QMap<int, T> readIndexed(const KeyValueStore& store, const QString& key, Read read)
{
    QMap<int, T> map;
    const std::optional<JsonValue> value = readJson(store, key);
    if (!value)
        return map;
    if (!value->isMap())
        throw ReadError{key + QStringLiteral(" is not a JSON object")};
    // Member names must be numeric strings: {"3": …} fills index 3, while a name like "a" throws.
    for (auto it = value->toMap().constBegin(); it != value->toMap().constEnd(); ++it) {
        bool ok = false;
        const int index = it.key().toString().toInt(&ok);
        if (!it.key().isString() || !ok)
            throw ReadError{key + QStringLiteral(" has a member name that is not a number")};
        map.insert(index, read(it.value()));
    }
    return map;
}

} // namespace

void AssessmentProgressStore::save(const AssessmentProgress& progress)
{
    KeyValueStore::Changes changes;
    // Each key whose value differs from what the store holds.
    const auto put = [&](const QString& key, const std::optional<QString>& text, auto write) {
        // A key is skipped only when m_known holds exactly this text; a key not yet in m_known is
        // always written, and nullopt stands for a removed key.
        if (const auto known = m_known.constFind(key); known != m_known.constEnd() && *known == text)
            return;
        write();
        // The text is recorded as known as soon as the change is queued, before the store applies
        // it.
        m_known.insert(key, text);
    };
    const auto putInt = [&](const QString& key, int value) {
        // Integers are compared by their decimal text.
        put(key, QString::number(value), [&] { changes.setInt(key, value); });
    };
    const auto putText = [&](const QString& key, const QString& value) {
        put(key, value, [&] { changes.setString(key, value); });
    };
    const auto putList = [&](const QString& key, const QList<QuestionOption>& options) {
        // An empty option list removes its key rather than storing "[]", and nullopt is recorded
        // as its known state.
        if (options.isEmpty())
            put(key, std::nullopt, [&] { changes.remove(key); });
        else
            putText(key, jsonText(arrayOf(options)));
    };

    putInt(K::phase, progress.phase);
    putText(K::name, progress.name);
    putText(K::whatsapp, progress.whatsapp);
    putInt(K::grade, progress.grade);
    // The list is the one written before as long as the run has not
    // replaced it; comparing shared lists costs nothing.
    const bool sameQuestions = m_knownQuestions
                               && (m_knownQuestions->isSharedWith(progress.questions) || *m_knownQuestions == progress.questions);
    if (!sameQuestions) {
        // Questions read from a reply hold their text: it is copied, not
        // written again, and only on the store's writer thread.
        changes.setMadeString(K::questions, [questions = progress.questions] { return JsonRecord::writeArrayOf(questions); });
        m_knownQuestions = progress.questions;
    }
    putInt(K::currentIndex, progress.currentIndex);
    JsonObject answers;
    for (auto it = progress.selectedAnswers.constBegin(); it != progress.selectedAnswers.constEnd(); ++it)
        answers.insert(QString::number(it.key()), JsonArray::fromStringList(it.value()));
    // Answers are written as an object keyed by question index: index 0 with ["B"] becomes
    // {"0":["B"]}; readIndexed reads this shape back.
    putText(K::selectedAnswers, jsonText(answers));
    JsonObject feedback;
    for (auto it = progress.feedback.constBegin(); it != progress.feedback.constEnd(); ++it)
        feedback.insert(QString::number(it.key()), it.value());
    putText(K::feedback, jsonText(feedback));
    // A boolean's known text is "true" or "false".
    put(K::hasSubmitted, progress.hasSubmitted ? QStringLiteral("true") : QStringLiteral("false"),
        [&] { changes.setBool(K::hasSubmitted, progress.hasSubmitted); });
    putInt(K::score, progress.score);
    putList(K::orderingOptions, progress.orderingOptions);
    putList(K::matchingRightOptions, progress.matchingRightOptions);
    // When every value matches what is known, nothing is written.
    if (changes.isEmpty())
        return;
    // A new question list (megabytes for a long test) is written to disk off
    // the window's thread; the store names it, with the rest of this save,
    // once it is complete, and later saves land after it.
    if (sameQuestions)
        m_store.apply(changes);
    else
        m_store.applyLater(changes);
}

Result<std::optional<AssessmentProgress>> AssessmentProgressStore::load()
{
    using Loaded = Result<std::optional<AssessmentProgress>>;
    try {
        // Only a stored phase of 2 counts as a run to resume; any other phase, or none, loads as
        // no progress rather than a failure.
        if (!m_store.contains(K::phase) || m_store.getInt(K::phase) != 2)
            return Loaded::success(std::nullopt);
        AssessmentProgress progress;
        // Name and WhatsApp default to empty text and the grade to 1 when absent.
        progress.name = m_store.getString(K::name).value_or(QString());
        progress.whatsapp = m_store.getString(K::whatsapp).value_or(QString());
        progress.grade = readInt(m_store, K::grade, 1);
        // An absent or empty question list leaves nothing to resume, which is not an error.
        if (!m_store.contains(K::questions))
            return Loaded::success(std::nullopt);
        progress.questions = readRecords<AssessmentQuestion>(m_store, K::questions);
        if (progress.questions.isEmpty())
            return Loaded::success(std::nullopt);
        progress.currentIndex = readInt(m_store, K::currentIndex, 0);
        // An index outside the list fails the load: with 10 questions only 0 to 9 are accepted.
        if (progress.currentIndex < 0 || progress.currentIndex >= progress.questions.size())
            throw ReadError{K::currentIndex + QStringLiteral(" is outside the question list")};
        progress.score = readInt(m_store, K::score, 0);
        progress.hasSubmitted = readBool(m_store, K::hasSubmitted, false);
        progress.selectedAnswers =
            readIndexed<QStringList>(m_store, K::selectedAnswers, [](const JsonValue& value) {
                if (!value.isArray())
                    throw ReadError{K::selectedAnswers + QStringLiteral(" holds a value that is not a list")};
                QStringList texts;
                for (const JsonValue& entry : value.toArray())
                    texts.append(Json::textOf(entry));
                return texts;
            });
        progress.feedback = readIndexed<bool>(m_store, K::feedback, [](const JsonValue& value) {
            if (!value.isBool())
                throw ReadError{K::feedback + QStringLiteral(" holds a value that is not a boolean")};
            return value.toBool();
        });
        progress.orderingOptions = readRecords<QuestionOption>(m_store, K::orderingOptions);
        progress.matchingRightOptions = readRecords<QuestionOption>(m_store, K::matchingRightOptions);
        // What the keys hold now, so that a save writes only what changes.
        m_known.clear();
        for (const QString& key : AssessmentProgress::keys()) {
            // The questions key is left out here because its state is kept in m_knownQuestions.
            if (key != K::questions)
                m_known.insert(key, m_store.getString(key));
        }
        m_knownQuestions = progress.questions;
        return Loaded::success(std::move(progress));
    } catch (const ReadError& error) {
        return Loaded::failure(error.what);
    }
}

void AssessmentProgressStore::clear()
{
    KeyValueStore::Changes changes;
    for (const QString& key : AssessmentProgress::keys()) {
        changes.remove(key);
        // Each key is marked as known to be absent, so the next save writes every value again.
        m_known.insert(key, std::nullopt);
    }
    // With no known list, the next save writes the questions too.
    m_knownQuestions.reset();
    m_store.apply(changes);
}

void AssessmentProgressStore::markCompleted() { m_store.setBool(K::completed, true); }

void AssessmentProgressStore::savePendingSubmission(const AssessmentSubmission& submission)
{
    m_store.setString(K::pendingSubmission, jsonText(submission.json()));
}

std::optional<AssessmentSubmission> AssessmentProgressStore::pendingSubmission() const
{
    const std::optional<QString> text = m_store.getString(K::pendingSubmission);
    if (!text)
        return std::nullopt;
    // Text that is not a JSON object gives no submission, not an error as in load.
    const std::optional<JsonObject> object = Json::parseObject(text->toUtf8());
    if (!object)
        return std::nullopt;
    return AssessmentSubmission(*object);
}

void AssessmentProgressStore::removePendingSubmission() { m_store.remove(K::pendingSubmission); }
