#pragma once

#include "core/async/task.h"
#include "platform/picked_file.h"

class QWidget;

// Asks the person for one file to open and reads it: its name and bytes, or
// why it cannot be used (an extension the request does not accept, a file
// over the request's cap, a file that cannot be read), or nothing when they
// cancelled. The system's file dialog asks, window-modal over `context`,
// unless the environment carries a chooser of its own (as the tests do).
//
//     FilePickRequest request{.title = QStringLiteral("Pick File"), .extensions = {"pdf", "png"}};
//     FilePicker::pick(this, request).then(this, [this](const PickedFile& file) {
//         if (file.failed()) return MessageBar::showError(this, file.error);
//         if (file.picked()) m_model.setFile(file.name, file.bytes);
//     });
namespace FilePicker {

Task<PickedFile> pick(QWidget* context, const FilePickRequest& request);

} // namespace FilePicker
