#pragma once

#include <QWidget>

class DesktopUploadModel;
class PackageZone;
class PrimaryButton;
class QLabel;
class Spinner;
class TextAreaField;
class TextField;
class ThemedLabel;

// The console page that publishes a desktop build: the build the server
// offers now, and the form that publishes a new one (the package, its
// version and build code, filled in from the package where it tells them,
// and the release notes). A view over DesktopUploadModel; each time the
// page is shown it starts with an empty form and reads the current build.
class DesktopUploadTab : public QWidget {
    Q_OBJECT

public:
    explicit DesktopUploadTab(QWidget* parent = nullptr);

    DesktopUploadModel& model() const { return *m_model; }

private:
    void render();
    QWidget* currentVersionCard();
    QWidget* publishForm();
    QWidget* uploadingPanel();

    DesktopUploadModel* m_model;
    // The card.
    Spinner* m_fetching;
    QWidget* m_currentDetails;
    ThemedLabel* m_version;
    ThemedLabel* m_buildCode;
    QWidget* m_notesBlock;
    ThemedLabel* m_notes;
    QWidget* m_linkBlock;
    QLabel* m_link;
    // The form.
    QWidget* m_form;
    QWidget* m_uploading;
    PackageZone* m_zone;
    TextField* m_versionField;
    TextField* m_buildCodeField;
    TextAreaField* m_notesField;
    ThemedLabel* m_notesError;
    PrimaryButton* m_publish;
};
