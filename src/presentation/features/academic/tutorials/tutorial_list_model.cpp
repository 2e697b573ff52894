/*
 * Holds the rows of a tutorial list and tracks the fetch of each YouTube thumbnail. setTutorials
 * replaces every row in one reset and derives each row's video id and thumbnail address. It then
 * starts at most one load per address that is not cached and not already loading or failed.
 * Results are kept by address in m_thumbnails, and every row with that address gets dataChanged so
 * its card repaints. The card painter reads the state through thumbnailStateAt and the picture
 * through thumbnailAt.
 */
#include "presentation/features/academic/tutorials/tutorial_list_model.h"

#include "domain/youtube_links.h"

TutorialListModel::TutorialListModel(QObject* parent) : QAbstractListModel(parent) {}

// A flat list: only the invisible root has children.
int TutorialListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant TutorialListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    // The title serves both as display text and as accessible text.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_rows.at(index.row()).tutorial.title();
    return {};
}

void TutorialListModel::setTutorials(const QList<Tutorial>& tutorials)
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(tutorials.size());
    for (const Tutorial& tutorial : tutorials) {
        const QString id = YoutubeLinks::tutorialVideoId(tutorial.videoUrl()).value_or(QString());
        m_rows.append({tutorial, id, id.isEmpty() ? QString() : YoutubeLinks::thumbnailAddress(id)});
    }
    endResetModel();

    NetworkImageLoader& loader = NetworkImageLoader::instance();
    for (const Row& row : std::as_const(m_rows)) {
        // Rows without an address need no fetch, and neither do pictures already in the shared
        // cache.
        if (row.thumbnail.isEmpty() || loader.cached(row.thumbnail))
            continue;
        const Thumbnail state = m_thumbnails.value(row.thumbnail, Thumbnail::none);
        // A fetch in flight is not doubled, and a failed address is not tried again while this
        // model lives.
        if (state == Thumbnail::loading || state == Thumbnail::failed)
            continue;
        m_thumbnails.insert(row.thumbnail, Thumbnail::loading);
        // The rows are searched when the result arrives, not when the load starts, so rows set
        // again in the meantime are still matched by address.
        loader.load(row.thumbnail).then(this, [this, address = row.thumbnail](const PictureResult& result) {
            m_thumbnails.insert(address, result.ok() ? Thumbnail::shown : Thumbnail::failed);
            for (int i = 0; i < m_rows.size(); ++i) {
                if (m_rows.at(i).thumbnail == address)
                    Q_EMIT dataChanged(index(i), index(i));
            }
        });
    }
}

TutorialListModel::Thumbnail TutorialListModel::thumbnailStateAt(int row) const
{
    const QString& address = m_rows.at(row).thumbnail;
    if (address.isEmpty())
        return Thumbnail::none;
    if (NetworkImageLoader::instance().cached(address))
        return Thumbnail::shown;
    // An address with no record yet counts as loading.
    const Thumbnail state = m_thumbnails.value(address, Thumbnail::loading);
    // Shown once but gone from the cache since: loading again counts as loading.
    return state == Thumbnail::shown ? Thumbnail::loading : state;
}

const Picture* TutorialListModel::thumbnailAt(int row) const
{
    const QString& address = m_rows.at(row).thumbnail;
    return address.isEmpty() ? nullptr : NetworkImageLoader::instance().cached(address);
}
