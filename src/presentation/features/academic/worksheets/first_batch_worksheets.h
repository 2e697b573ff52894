#pragma once

class QWidget;

// Opens the worksheets of the signed-in user's first batch, or says there is
// no batch. Temporary: the home screens' way in until the dashboards list the batches.
void openFirstBatchWorksheets(QWidget* context);
