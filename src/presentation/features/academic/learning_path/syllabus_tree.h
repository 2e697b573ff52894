#pragma once

#include "presentation/features/academic/learning_path/learning_path_rules.h"

#include <QHash>
#include <QSet>
#include <QWidget>

#include <functional>

class QVBoxLayout;
class SyllabusNodeRow;

// The learning path's tree: one card per chapter, each expanding into its
// topics, each topic into its sub-topics; every level starts collapsed and
// is built when first expanded. In compact mode each row carries its node's
// action buttons; in list mode expanded chapters and topics, and every
// sub-topic, list their resources instead. Expansion survives a change of
// mode.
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

Q_SIGNALS:
    void actionRequested(const SyllabusNode& node, LearningPath::NodeAction action);

private:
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
};
