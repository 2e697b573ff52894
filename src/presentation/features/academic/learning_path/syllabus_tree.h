#pragma once

#include "presentation/features/academic/learning_path/learning_path_rules.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>

class QScrollArea;
class QVBoxLayout;
class SyllabusNodeRow;

// The learning path's tree: one card per chapter, each expanding into its
// topics, each topic into its sub-topics; every level starts collapsed and
// is built when first expanded. In compact mode each row carries its node's
// action buttons; in list mode expanded chapters and topics, and every
// sub-topic, list their resources instead. Expansion survives a change of
// mode. The chapter cards come in slices as the page is scrolled near its
// end, so a syllabus of thousands of chapters builds what is seen.
class SyllabusTree : public QWidget {
    Q_OBJECT

public:
    explicit SyllabusTree(QWidget* parent = nullptr);

    void setSyllabus(const QList<SyllabusNode>& chapters, bool showResourceLists, bool assigningStaff);
    // Fades the chapter cards in (400 ms each, 50 ms apart by index modulo 10).
    void playEntrance();

    // The row of the node at `path` (chapter, then topic and sub-topic
    // indexes), once it has been built; null otherwise.
    SyllabusNodeRow* rowAt(const QList<int>& path) const;
    int chapterCount() const { return int(m_chapters.size()); }
    // How many chapter cards are built.
    int builtChapterCount() const { return int(m_cards.size()); }

    static constexpr int chaptersPerSlice = 30;
    static constexpr int sliceDistance = 600;

Q_SIGNALS:
    void actionRequested(const SyllabusNode& node, LearningPath::NodeAction action);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Builds the chapter cards up to `count` of them.
    void addChapters(qsizetype count);
    void addChaptersNearEnd();
    QWidget* chapterCard(int index);
    QWidget* topicSection(const SyllabusNode& topic, const QString& key, QWidget* parent);
    QWidget* resourceList(const SyllabusNode& node);
    SyllabusNodeRow* row(const SyllabusNode& node, int level, const QString& key);
    // Shows `children` under `row` when expanded, building them the first time.
    void expandInto(SyllabusNodeRow* row, const QString& key, QWidget* holder,
                    const std::function<void(QVBoxLayout*)>& build);

    QVBoxLayout* m_column;
    QList<SyllabusNode> m_chapters;
    QList<QWidget*> m_cards;
    bool m_showResourceLists = false;
    bool m_assigningStaff = false;
    QSet<QString> m_expanded;
    QHash<QString, SyllabusNodeRow*> m_rows;
    QPointer<QScrollArea> m_page;   // the page the tree scrolls in, once shown on it
};
