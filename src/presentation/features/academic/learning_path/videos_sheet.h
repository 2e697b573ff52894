#pragma once

#include "domain/records/course_record.h"

#include <QAbstractButton>
#include <QWidget>


// One video of the videos sheet: a play icon, the title, the link on one
// line cut with an ellipsis, and a chevron.
class VideoCard : public QAbstractButton {
    Q_OBJECT

public:
    explicit VideoCard(const SyllabusVideo& video, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    QString m_url;
};

// The sheet that lists a node's videos, headed "Videos: " and the node's
// title; tapping a card reports its video.
class VideosSheet : public QWidget {
    Q_OBJECT

public:
    explicit VideosSheet(const SyllabusNode& node, QWidget* parent = nullptr);

    QList<VideoCard*> cards() const { return m_cards; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void chosen(const SyllabusVideo& video);

private:
    QList<VideoCard*> m_cards;
};
