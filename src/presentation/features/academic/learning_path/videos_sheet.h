#pragma once

#include "domain/records/course_record.h"
#include "widgets/card_list/card_list_view.h"

#include <QAbstractListModel>
#include <QWidget>

// A node's videos as rows of a CardListView: each video's title and link,
// cut to a line where they enter.
class VideoListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { urlRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    void setVideos(const QList<SyllabusVideo>& videos);
    const SyllabusVideo& videoAt(int row) const { return m_videos.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<SyllabusVideo> m_videos;
    QStringList m_titles;
    QStringList m_urls;
};

// The card of one video: a play icon, the title, the link on one line cut
// with an ellipsis, and a chevron.
class VideoCardDelegate : public CardDelegate {
    Q_OBJECT

public:
    static constexpr int cardHeight = 68;
    static constexpr int gap = 10;

    using CardDelegate::CardDelegate;

    QRect cardRect(const QRect& row) const override { return row.adjusted(0, 0, 0, -gap); }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The sheet that lists a node's videos, headed "Videos: " and the node's
// title; tapping a card reports its video. Only the cards in view are
// painted, however many videos the node has.
class VideosSheet : public QWidget {
    Q_OBJECT

public:
    explicit VideosSheet(const SyllabusNode& node, QWidget* parent = nullptr);

    CardListView* list() const { return m_list; }
    int count() const { return m_videos->rowCount(); }
    QSize sizeHint() const override;

Q_SIGNALS:
    void chosen(const SyllabusVideo& video);

private:
    VideoListModel* m_videos;
    CardListView* m_list;
};
