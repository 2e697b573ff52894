/*
 * Photographs a page with a camera, preferring the back-facing one. capture() opens the dialog
 * through Dialogs::show and returns a task that completes with photo() when the dialog finishes.
 * The constructor connects the camera, the image capture and the viewfinder in one capture
 * session. Capture is enabled only while the image capture reports it is ready. A delivered frame
 * is stored and the dialog is accepted; any camera or capture error goes through fail, which
 * clears the photo and rejects.
 */
#include "widgets/camera/camera_capture_dialog.h"

#include "widgets/navigation/dialog_button_row.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/themed_label.h"

#include <QCamera>
#include <QImageCapture>
#include <QLoggingCategory>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoWidget>

namespace {

Q_LOGGING_CATEGORY(cameraLog, "korvani.camera")

QSize largestPhotoSize(const QCameraDevice& device)
{
    // An invalid QSize starts as the largest, so any listed size with a larger pixel count
    // replaces it. 4032x3024 beats 1920x1080 by its area, and the products are taken in 64 bits.
    QSize largest;
    for (const QSize& size : device.photoResolutions())
        if (qint64(size.width()) * size.height() > qint64(largest.width()) * largest.height())
            largest = size;
    return largest;
}

} // namespace

std::optional<QCameraDevice> CameraCaptureDialog::preferredCamera()
{
    const QList<QCameraDevice> cameras = QMediaDevices::videoInputs();
    if (cameras.isEmpty())
        return std::nullopt;
    // A back-facing camera is preferred, and the first one listed wins.
    for (const QCameraDevice& camera : cameras)
        if (camera.position() == QCameraDevice::BackFace)
            return camera;
    const QCameraDevice fallback = QMediaDevices::defaultVideoInput();
    // Otherwise the system default is used, or the first camera if there is no default.
    return fallback.isNull() ? cameras.first() : fallback;
}

Task<std::optional<QImage>> CameraCaptureDialog::capture(QWidget* context)
{
    const std::optional<QCameraDevice> camera = preferredCamera();
    // Without a camera or a context, the task completes at once with no image and no dialog is
    // made.
    if (!camera || !context)
        return Task<std::optional<QImage>>::ready(std::nullopt);
    auto* dialog = new CameraCaptureDialog(*camera);
    Promise<std::optional<QImage>> promise;
    // The dialog is the connection's context, so the promise completes from the dialog's own
    // finished signal, whether it was accepted, cancelled or failed.
    QObject::connect(dialog, &QDialog::finished, dialog, [promise, dialog](int) { promise.finish(dialog->photo()); });
    Dialogs::show(context, dialog);
    return promise.task();
}

CameraCaptureDialog::CameraCaptureDialog(const QCameraDevice& device)
    : m_camera(new QCamera(device, this)), m_session(new QMediaCaptureSession(this)),
      m_imageCapture(new QImageCapture(this)), m_viewfinder(new QVideoWidget),
      m_status(new ThemedLabel(QStringLiteral("Hold the page flat and fill the frame."), TextTone::text70)),
      m_take(new QPushButton(QStringLiteral("Capture")))
{
    setObjectName(QStringLiteral("cameraCapture"));
    setWindowTitle(QStringLiteral("Take Photo"));
    setMinimumSize(560, 480);

    m_imageCapture->setQuality(QImageCapture::VeryHighQuality);
    // A device that lists no photo resolutions leaves the resolution unset.
    if (const QSize largest = largestPhotoSize(device); largest.isValid())
        m_imageCapture->setResolution(largest);
    m_session->setCamera(m_camera);
    m_session->setImageCapture(m_imageCapture);
    m_session->setVideoOutput(m_viewfinder);

    auto* title = new ThemedLabel(QStringLiteral("Take Photo"));
    title->setFont(AppFonts::font(TextRole::title));
    m_status->setFont(AppFonts::font(TextRole::body));
    m_status->setWordWrap(true);
    m_viewfinder->setMinimumSize(480, 320);

    auto* buttons = new DialogButtonRow(this, QStringLiteral("cancelCapture"));
    m_take->setObjectName(QStringLiteral("takePhoto"));
    // Capture stays disabled until readyForCaptureChanged reports the camera is ready.
    m_take->setEnabled(false);
    buttons->addButton(m_take);
    connect(m_take, &QPushButton::clicked, this, [this] {
        // Disabling the button prevents a second capture while one is in flight;
        // readyForCaptureChanged enables it again.
        m_take->setEnabled(false);
        m_imageCapture->capture();
    });
    connect(m_imageCapture, &QImageCapture::readyForCaptureChanged, m_take, &QPushButton::setEnabled);
    // The whole frame as the camera took it (imageCaptured's picture may be a preview).
    connect(m_imageCapture, &QImageCapture::imageAvailable, this, [this](int, const QVideoFrame& frame) {
        const QImage image = frame.toImage();
        if (image.isNull())
            return fail(QStringLiteral("the camera gave an empty picture"));
        m_photo = image;
        accept();
    });
    connect(m_imageCapture, &QImageCapture::errorOccurred, this,
            [this](int, QImageCapture::Error, const QString& reason) { fail(reason); });
    connect(m_camera, &QCamera::errorOccurred, this, [this](QCamera::Error, const QString& reason) { fail(reason); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::xl, Spacing::lg, Spacing::xl, Spacing::lg);
    layout->setSpacing(Spacing::sm);
    layout->addWidget(title);
    layout->addWidget(m_viewfinder, 1);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
    // The camera starts only after every signal is connected, so an early error still reaches
    // fail.
    m_camera->start();
}

void CameraCaptureDialog::fail(const QString& reason)
{
    // The scan ends without this photo; the form stays as it was.
    qCWarning(cameraLog).noquote() << "Camera capture failed:" << reason;
    // Clearing the photo means a failure, even after an earlier frame, completes capture()'s task
    // with no image.
    m_photo.reset();
    reject();
}
