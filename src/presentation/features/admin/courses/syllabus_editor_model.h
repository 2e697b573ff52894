#pragma once

#include "domain/records/course_record.h"
#include "presentation/features/admin/stores/course_bloc.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

// Where a node stands in the tree: its chapter, topic and sub-topic indices
// (-1 below the node's own level).
struct SyllabusPath {
    int chapter = -1;
    int topic = -1;
    int subTopic = -1;
    bool operator==(const SyllabusPath&) const = default;
};

// The syllabus editor without widgets: one course's tree, edited in memory
// and handed whole to the `CourseBloc` after every change; the open rows; and
// whether a change is still unsaved or a save is on its way. The store saves
// one tree at a time and reports only the newest, so the flags clear only when
// the tree on screen is the one the server holds; a list the store loads is
// taken over only while nothing is unsaved or saving.
class SyllabusEditorModel : public QObject {
    Q_OBJECT

public:
    SyllabusEditorModel(CourseBloc* store, QString courseId, QObject* parent = nullptr);

    bool isLoading() const { return m_isLoading; }
    bool isSaving() const { return m_isSaving; }
    bool hasUnsavedChanges() const { return m_hasUnsavedChanges; }
    const QList<SyllabusNode>& syllabus() const { return m_syllabus; }
    // "c_<chapter>" for an open chapter, "c_<chapter>_t_<topic>" for an open topic.
    const QSet<QString>& expandedKeys() const { return m_expandedKeys; }
    static QString chapterKey(int chapter);
    static QString topicKey(int chapter, int topic);
    std::optional<SyllabusNode> nodeAt(const SyllabusPath& path) const;
    // A number that changes whenever chapter `chapter` (with everything
    // below it) may have changed, never given to two chapters: a screen
    // keeps a chapter's drawing while the number at its place stays.
    quint64 chapterRevision(int chapter) const { return m_revisions.value(chapter); }
    // The school grade of new practice questions: the course's first digits, else 10.
    int practiceGrade() const;

    // Reads the tree from the store's loaded list (empty when it has none).
    void load();
    void setExpanded(const QString& key, bool open);
    // Each change ignores a blank title, saves the tree at once, and opens the new rows.
    void addChapter(const QString& title);
    void addTopic(int chapter, const QString& title);
    void addSubTopic(int chapter, int topic, const QString& title);
    void rename(const SyllabusPath& path, const QString& title);
    void remove(const SyllabusPath& path);
    void setResources(const SyllabusPath& path, const QList<SyllabusVideo>& videos, const QList<SyllabusSlide>& slides,
                      const QList<AssessmentQuestion>& practiceQuestions);
    // Hands the whole tree to the store. Each chapter keeps the JSON text it
    // was last sent with, so a save writes again only the chapters changed
    // since (a large tree costs a copy, not a write).
    void save();

Q_SIGNALS:
    void changed();
    // A save's outcome for the message bar: green for 2 seconds, red for 4.
    void message(const QString& text, bool isSuccess);

private:
    // Follows the state the store published (never the one it holds by the
    // time this runs: a listener before this one may have started a fetch).
    void react(const CourseState& state);
    bool takeCourse(const CourseLoaded& loaded);
    void edit(const SyllabusPath& path, const std::function<void(SyllabusNode&)>& change);
    void changedTree();
    void touch(int chapter);
    // Writes the text of one chapter that has none yet; false when all have it.
    bool writeOneChapter();

    QPointer<CourseBloc> m_store;
    QString m_courseId;
    bool m_isLoading = true;
    bool m_isSaving = false;
    bool m_hasUnsavedChanges = false;
    QList<SyllabusNode> m_syllabus;
    QSet<QString> m_expandedKeys;
    QList<quint64> m_revisions;   // one per chapter
    // Writes the chapters' texts a chapter at a time while the editor is idle,
    // so that the first save after a load costs no more than the others.
    QTimer m_textWriter;
    quint64 m_clock = 0;
};
