#pragma once

#include "widgets/icons.h"
#include "widgets/network_image_loader.h"

#include <QWidget>

// A slide's picture: the stored path fetched from the configured server (its
// origin, "/" and the path; nothing from anywhere else) through the picture
// loader and its cache, drawn cropped to fill the view with rounded corners.
// While it loads the view shows a faint tint; when it cannot be loaded (or the
// address would leave the server) it shows `fallback` instead.
class SlidePictureView : public QWidget {
    Q_OBJECT

public:
    enum class Status { loading, shown, failed };

    SlidePictureView(const QString& storedPath, AppIcon fallback, QWidget* parent = nullptr);

    Status status() const { return m_status; }
    // The address fetched: empty when the path gives none on the server.
    const QString& address() const { return m_address; }
    // The address of a stored path on the configured server, or empty when
    // the path is empty or the address would lead anywhere else.
    static QString addressOf(const QString& storedPath);

Q_SIGNALS:
    void statusChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void take(const PictureResult& result);

    AppIcon m_fallback;
    QString m_address;
    Status m_status = Status::loading;
    Picture m_picture;
};
