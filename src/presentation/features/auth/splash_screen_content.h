#pragma once

#include <QWidget>

// The splash shown while the application starts: the logo and the brand on
// a dark background.
class SplashScreenContent : public QWidget {
    Q_OBJECT

public:
    explicit SplashScreenContent(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
