// A screen that paints in a colour of its own.
void paintBadge(QPainter& painter) { painter.setBrush(QColor(255, 87, 34)); }
