#pragma once

#include "widgets/camera_capture.h"

#include <QObject>

// The library's entry: the capture dialog over Qt Multimedia.
class CameraPlugin : public QObject, public CameraCapture {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KorvaniCameraCapture_iid)
    Q_INTERFACES(CameraCapture)

public:
    Task<std::optional<QImage>> capture(QWidget* context) override;
    bool hasCamera() override;
};
