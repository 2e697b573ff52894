/*
 * Reaches the camera through one CameraCapture instance found on first use and kept for the
 * process; without one, no photo is taken and no camera is reported.
 */
#include "widgets/camera_capture.h"

#include "platform/plugin_loader.h"

#include <QDebug>
#include <QPluginLoader>

namespace {

CameraCapture* loadedCamera()
{
    // Resolved once through a function-local static, so a failed load stays null and is never
    // retried.
    static CameraCapture* const camera = []() -> CameraCapture* {
        // A statically linked plugin is taken before the library is loaded.
        for (QObject* instance : QPluginLoader::staticInstances())
            if (auto* found = qobject_cast<CameraCapture*>(instance))
                return found;
        QString problem;
        QObject* instance = loadPluginInstance(QStringLiteral("korvani_camera"), &problem);
        if (auto* found = qobject_cast<CameraCapture*>(instance))
            return found;
        qWarning().noquote() << QStringLiteral("The camera could not be loaded: ")
                                    + (instance ? QStringLiteral("the camera library is of another version") : problem);
        return nullptr;
    }();
    return camera;
}

} // namespace

Task<std::optional<QImage>> CameraCapture::takePhoto(QWidget* context)
{
    if (CameraCapture* camera = loadedCamera())
        return camera->capture(context);
    // Resolves at once with no photo.
    return Task<std::optional<QImage>>::ready(std::nullopt);
}

bool CameraCapture::cameraPresent()
{
    CameraCapture* camera = loadedCamera();
    return camera && camera->hasCamera();
}
