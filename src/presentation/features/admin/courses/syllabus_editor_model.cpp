/*
 * Holds the course syllabus being edited and keeps it in step with the course store. Loaded states
 * are taken unless local edits are unsaved or saving, and with a store each change is saved at
 * once through an UpdateCourseSyllabus event. Each chapter carries a revision from a counter that
 * only grows; a chapter gets a new one whenever it is edited or arrives changed, so an equal
 * revision means an unchanged chapter. Open state is a set of index-based keys, and chapter
 * records lacking text get it written one per timer tick, or all at once before a save.
 */
#include "presentation/features/admin/courses/syllabus_editor_model.h"

#include "presentation/features/admin/courses/syllabus_counts.h"
#include "presentation/features/admin/stores/course_bloc.h"

SyllabusEditorModel::SyllabusEditorModel(CourseBloc* store, QString courseId, QObject* parent)
    : QObject(parent), m_store(store), m_courseId(std::move(courseId))
{
    if (m_store)
        m_store->listen(this, [this](const CourseState& state) { react(state); });
    // An interval of 0 runs the writer on each pass of the event loop; it stops itself once
    // writeOneChapter finds no chapter left without text.
    m_textWriter.setInterval(0);
    connect(&m_textWriter, &QTimer::timeout, this, [this] {
        if (!writeOneChapter())
            m_textWriter.stop();
    });
}

// Rebuilds the first chapter lacking text from its JSON plus that JSON written out, and returns
// whether one was found; one chapter per call keeps each tick short.
bool SyllabusEditorModel::writeOneChapter()
{
    for (SyllabusNode& chapter : m_syllabus) {
        if (!chapter.holdsText()) {
            chapter = SyllabusNode(chapter.json(), Json::write(chapter.json()));
            return true;
        }
    }
    return false;
}

// Keys such as "c_2" for chapter 2 and "c_2_t_0" for its first topic; they follow indices, not
// titles.
QString SyllabusEditorModel::chapterKey(int chapter) { return QStringLiteral("c_") + QString::number(chapter); }

QString SyllabusEditorModel::topicKey(int chapter, int topic)
{
    return chapterKey(chapter) + QStringLiteral("_t_") + QString::number(topic);
}

void SyllabusEditorModel::load()
{
    if (m_store) {
        // The course is taken only if the store already holds a loaded state; loading ends and
        // changed is emitted either way.
        if (const auto* loaded = std::get_if<CourseLoaded>(&m_store->state()))
            takeCourse(*loaded);
    }
    m_isLoading = false;
    Q_EMIT changed();
}

bool SyllabusEditorModel::takeCourse(const CourseLoaded& loaded)
{
    // `id`, else `_id`.
    for (const CourseRecord& course : loaded.courses) {
        if (course.id() != m_courseId)
            continue;
        // A course without a syllabus leaves the model as it was and reports nothing taken.
        if (!course.hasSyllabus())
            return false;
        // A chapter equal to the one on screen keeps its record (with its
        // text) and its revision; the others are taken and count as changed.
        const QList<SyllabusNode> incoming = course.syllabus();
        QList<SyllabusNode> syllabus;
        QList<quint64> revisions;
        syllabus.reserve(incoming.size());
        revisions.reserve(incoming.size());
        // Example: three chapters on screen with revisions 4, 5 and 6, and an incoming syllabus
        // differing only in the second, leave revisions 4, the next clock value, and 6.
        for (qsizetype c = 0; c < incoming.size(); ++c) {
            const bool same = c < m_syllabus.size() && m_syllabus[c] == incoming[c];
            syllabus.append(same ? m_syllabus[c] : incoming[c]);
            revisions.append(same ? m_revisions[c] : ++m_clock);
        }
        m_syllabus = std::move(syllabus);
        m_revisions = std::move(revisions);
        // Text writing is scheduled only when there is a store.
        if (m_store)
            m_textWriter.start();
        return true;
    }
    return false;
}

int SyllabusEditorModel::practiceGrade() const
{
    // 10 whenever there is no store, no loaded state, or no course whose record holds an "id"
    // matching this course.
    if (!m_store)
        return 10;
    const auto* loaded = std::get_if<CourseLoaded>(&m_store->state());
    if (!loaded)
        return 10;
    for (const CourseRecord& course : loaded->courses) {
        if (course.contains(QLatin1String("id")) && course.id() == m_courseId)
            return practiceGradeOf(course.grade());
    }
    return 10;
}

void SyllabusEditorModel::react(const CourseState& state)
{
    // A success clears both the saving and unsaved flags; a failure clears only saving, so the
    // edits stay marked unsaved and later loaded states keep being ignored.
    if (const auto* success = std::get_if<CourseOperationSuccess>(&state)) {
        m_isSaving = false;
        m_hasUnsavedChanges = false;
        Q_EMIT changed();
        Q_EMIT message(success->message, true);
    } else if (const auto* failure = std::get_if<CourseOperationFailure>(&state)) {
        m_isSaving = false;
        Q_EMIT changed();
        Q_EMIT message(failure->message, false);
    } else if (const auto* loaded = std::get_if<CourseLoaded>(&state); loaded && !m_hasUnsavedChanges && !m_isSaving) {
        if (takeCourse(*loaded))
            Q_EMIT changed();
    }
}

// Returns a copy: a negative topic selects the chapter itself and a negative sub-topic the topic,
// while any index past its list gives nullopt.
std::optional<SyllabusNode> SyllabusEditorModel::nodeAt(const SyllabusPath& path) const
{
    if (path.chapter < 0 || path.chapter >= m_syllabus.size())
        return std::nullopt;
    SyllabusNode node = m_syllabus[path.chapter];
    if (path.topic < 0)
        return node;
    const QList<SyllabusNode> topics = node.topics();
    if (path.topic >= topics.size())
        return std::nullopt;
    if (path.subTopic < 0)
        return topics[path.topic];
    const QList<SyllabusNode> subTopics = topics[path.topic].subTopics();
    if (path.subTopic >= subTopics.size())
        return std::nullopt;
    return subTopics[path.subTopic];
}

void SyllabusEditorModel::touch(int chapter)
{
    if (chapter >= 0 && chapter < m_revisions.size())
        m_revisions[chapter] = ++m_clock;
}

// Topics and sub-topics are changed on local copies and written back, sub-topics into their topic
// and then topics into the chapter; a chapter-level change goes straight to the stored chapter.
// The revision is bumped before the deeper indices are checked.
void SyllabusEditorModel::edit(const SyllabusPath& path, const std::function<void(SyllabusNode&)>& change)
{
    if (path.chapter < 0 || path.chapter >= m_syllabus.size())
        return;
    touch(path.chapter);
    SyllabusNode& chapter = m_syllabus[path.chapter];
    if (path.topic < 0)
        return change(chapter);
    QList<SyllabusNode> topics = chapter.topics();
    if (path.topic >= topics.size())
        return;
    if (path.subTopic < 0) {
        change(topics[path.topic]);
    } else {
        QList<SyllabusNode> subTopics = topics[path.topic].subTopics();
        if (path.subTopic >= subTopics.size())
            return;
        change(subTopics[path.subTopic]);
        topics[path.topic].setSubTopics(subTopics);
    }
    chapter.setTopics(topics);
}

void SyllabusEditorModel::changedTree()
{
    // With a store the change is saved at once (save emits changed); without one only changed is
    // emitted and the tree stays unsaved.
    m_hasUnsavedChanges = true;
    if (m_store)
        return save();
    Q_EMIT changed();
}

void SyllabusEditorModel::save()
{
    if (!m_store)
        return;
    // Every chapter gets its text before the event goes out, without waiting for the timer.
    while (writeOneChapter()) {
    }
    m_isSaving = true;
    Q_EMIT changed();
    m_store->add(UpdateCourseSyllabus{m_courseId, m_syllabus});
}

void SyllabusEditorModel::setExpanded(const QString& key, bool open)
{
    // No signal when the key is already in the state asked for.
    if (open == m_expandedKeys.contains(key))
        return;
    open ? void(m_expandedKeys.insert(key)) : void(m_expandedKeys.remove(key));
    Q_EMIT changed();
}

void SyllabusEditorModel::addChapter(const QString& title)
{
    // Blank titles are ignored; the new chapter is opened.
    if (title.trimmed().isEmpty())
        return;
    m_syllabus.append(SyllabusNode::chapter(title.trimmed()));
    m_revisions.append(++m_clock);
    m_expandedKeys.insert(chapterKey(int(m_syllabus.size()) - 1));
    changedTree();
}

void SyllabusEditorModel::addTopic(int chapter, const QString& title)
{
    if (title.trimmed().isEmpty() || chapter < 0 || chapter >= m_syllabus.size())
        return;
    QList<SyllabusNode> topics = m_syllabus[chapter].topics();
    topics.append(SyllabusNode::topic(title.trimmed()));
    m_syllabus[chapter].setTopics(topics);
    touch(chapter);
    // The chapter and its new topic are opened so the added topic shows.
    m_expandedKeys.insert(chapterKey(chapter));
    m_expandedKeys.insert(topicKey(chapter, int(topics.size()) - 1));
    changedTree();
}

void SyllabusEditorModel::addSubTopic(int chapter, int topic, const QString& title)
{
    if (title.trimmed().isEmpty())
        return;
    // added stays false when edit finds no such chapter or topic, and then nothing more happens.
    bool added = false;
    edit({chapter, topic}, [&](SyllabusNode& node) {
        QList<SyllabusNode> subTopics = node.subTopics();
        subTopics.append(SyllabusNode::subTopic(title.trimmed()));
        node.setSubTopics(subTopics);
        added = true;
    });
    if (!added)
        return;
    m_expandedKeys.insert(chapterKey(chapter));
    m_expandedKeys.insert(topicKey(chapter, topic));
    changedTree();
}

void SyllabusEditorModel::rename(const SyllabusPath& path, const QString& title)
{
    if (title.trimmed().isEmpty() || !nodeAt(path))
        return;
    edit(path, [&](SyllabusNode& node) { node.setTitle(title.trimmed()); });
    changedTree();
}

void SyllabusEditorModel::remove(const SyllabusPath& path)
{
    if (!nodeAt(path))
        return;
    // Removing a chapter drops its revision too, keeping revisions parallel to chapters; the other
    // removals give the chapter a new revision.
    if (path.topic < 0) {
        m_syllabus.removeAt(path.chapter);
        m_revisions.removeAt(path.chapter);
    } else if (path.subTopic < 0) {
        QList<SyllabusNode> topics = m_syllabus[path.chapter].topics();
        topics.removeAt(path.topic);
        m_syllabus[path.chapter].setTopics(topics);
        touch(path.chapter);
    } else {
        edit({path.chapter, path.topic}, [&](SyllabusNode& topic) {
            QList<SyllabusNode> subTopics = topic.subTopics();
            subTopics.removeAt(path.subTopic);
            topic.setSubTopics(subTopics);
        });
    }
    changedTree();
}

void SyllabusEditorModel::setResources(const SyllabusPath& path, const QList<SyllabusVideo>& videos,
                                       const QList<SyllabusSlide>& slides, const QList<AssessmentQuestion>& practiceQuestions)
{
    if (!nodeAt(path))
        return;
    edit(path, [&](SyllabusNode& node) { node.setResources(videos, slides, practiceQuestions); });
    changedTree();
}
