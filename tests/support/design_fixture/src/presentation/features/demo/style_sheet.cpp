// A screen that styles a button with a sheet of its own.
void styleSave(QPushButton* save) { save->setStyleSheet(QStringLiteral("QPushButton { padding: 8px; }")); }
