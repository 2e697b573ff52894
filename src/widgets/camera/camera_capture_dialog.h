#pragma once

#include "core/async/task.h"

#include <QCameraDevice>
#include <QDialog>
#include <QImage>

#include <optional>

class QCamera;
class QImageCapture;
class QMediaCaptureSession;
class QPushButton;
class QVideoWidget;
class ThemedLabel;

// Takes one photo with the computer's camera: the camera's picture live in a
// viewfinder, "Capture" and "Cancel". A back-facing camera is preferred
// where the machine has one, and the photo is taken at the camera's largest
// photo size and best quality.
class CameraCaptureDialog : public QDialog {
    Q_OBJECT

public:
    // The photo, or none when the person cancelled, the camera failed, or
    // the machine has no camera (then no dialog opens).
    static Task<std::optional<QImage>> capture(QWidget* context);

    // The camera a scan uses: a back-facing one when there is one, else the
    // system's default; none when the machine has no camera.
    static std::optional<QCameraDevice> preferredCamera();

    const std::optional<QImage>& photo() const { return m_photo; }

private:
    explicit CameraCaptureDialog(const QCameraDevice& device);
    void fail(const QString& reason);

    QCamera* m_camera;
    QMediaCaptureSession* m_session;
    QImageCapture* m_imageCapture;
    QVideoWidget* m_viewfinder;
    ThemedLabel* m_status;
    QPushButton* m_take;
    std::optional<QImage> m_photo;
};
