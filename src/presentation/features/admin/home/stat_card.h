#pragma once

#include "widgets/icons.h"

#include <QColor>
#include <QWidget>

// A count on the administration home: an icon in the card's accent, the
// count large and bold, its label below, on a glass card. The texts shrink
// to fit a small card.
class StatCard : public QWidget {
    Q_OBJECT

public:
    StatCard(const QString& label, qint64 count, const QColor& accent, AppIcon icon, QWidget* parent = nullptr);

    QString label() const { return m_label; }
    QString countText() const { return QString::number(m_count); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    qint64 m_count;
    QColor m_accent;
    AppIcon m_icon;
};
