#pragma once

#include "core/async/task.h"

#include <QImage>
#include <QtPlugin>

#include <optional>

class QWidget;

// Takes one photo with the computer's camera, in a dialog over `context`
// with the camera's picture live. The dialog and Qt Multimedia live in a
// library of their own, "korvani_camera", loaded the first time a photo is
// taken: start-up loads neither. Where the library cannot be loaded it is
// logged and no photo is taken, as on a machine without a camera.
class CameraCapture {
public:
    virtual ~CameraCapture() = default;

    // The photo, or none when the person cancelled, the camera failed, or the
    // machine has no camera (then no dialog opens).
    virtual Task<std::optional<QImage>> capture(QWidget* context) = 0;
    virtual bool hasCamera() = 0;

    // Through the loaded library.
    static Task<std::optional<QImage>> takePhoto(QWidget* context);
    static bool cameraPresent();
};

#define KorvaniCameraCapture_iid "app.korvani.CameraCapture/1"
Q_DECLARE_INTERFACE(CameraCapture, KorvaniCameraCapture_iid)
