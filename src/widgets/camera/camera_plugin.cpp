/*
 * Forwards the plugin interface to CameraCaptureDialog: present means a preferred camera exists.
 */
#include "widgets/camera/camera_plugin.h"

#include "widgets/camera/camera_capture_dialog.h"

Task<std::optional<QImage>> CameraPlugin::capture(QWidget* context) { return CameraCaptureDialog::capture(context); }

bool CameraPlugin::hasCamera() { return CameraCaptureDialog::preferredCamera().has_value(); }
