#pragma once

#include <QString>

class QObject;

// A library of ours loaded when it is first needed rather than at start-up
// (its own libraries are large): the plugin `name` ("korvani_media"),
// searched beside the program, in the program's "../lib" and in the build's
// library folder. Answers the plugin's root object, or null with the reasons
// in `problem`. A library linked into the program (a static build) is found
// among the static plugins by the caller, before this is asked.
QObject* loadPluginInstance(const QString& name, QString* problem);
