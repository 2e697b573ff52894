#pragma once

#include <QAbstractButton>

// The framed place of the publish form where the package is chosen. Empty,
// it invites a choice and names the kinds of package; with a package, it
// shows a check, a green frame, the file's name and its size in megabytes.
class PackageZone : public QAbstractButton {
    Q_OBJECT

public:
    explicit PackageZone(QWidget* parent = nullptr);

    // The package shown; an empty name for none.
    void setPackage(const QString& name, const QString& sizeText);
    QString fileName() const { return m_name; }
    // The texts the zone shows, top to bottom.
    QStringList shownTexts() const;

    QSize sizeHint() const override { return {480, 150}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_name;
    QString m_size;
    bool m_hovered = false;
};
