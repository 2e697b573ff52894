#pragma once

#include "domain/records/tutorial.h"
#include "widgets/network_image_loader.h"

#include <QAbstractListModel>
#include <QHash>

// The rows of a tutorial list: the tutorials, the YouTube identifier each
// link gives, and their thumbnails, fetched through the shared picture
// loader when the rows are set (a row is repainted when its picture comes).
class TutorialListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum class Thumbnail { none, loading, shown, failed };

    explicit TutorialListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void setTutorials(const QList<Tutorial>& tutorials);
    const Tutorial& tutorialAt(int row) const { return m_rows.at(row).tutorial; }
    // The identifier of the row's YouTube link; empty when it has none.
    const QString& videoIdAt(int row) const { return m_rows.at(row).videoId; }
    Thumbnail thumbnailStateAt(int row) const;
    // The row's thumbnail once it has come; null otherwise.
    const Picture* thumbnailAt(int row) const;

private:
    struct Row {
        Tutorial tutorial;
        QString videoId;
        QString thumbnail;
    };

    QList<Row> m_rows;
    QHash<QString, Thumbnail> m_thumbnails;   // by address
};
