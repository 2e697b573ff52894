// The student's records: the attendance summary, the fee items with the pay
// path, and the exam performance report (seed_student_records.js).
'use strict';

const { attendanceSummary, paymentsOf, performanceReport } = require('../seed_student_records');

// The fee items as JSON, an amount held as text ("1500.0") written as that
// number, so a client sees a real as the server sends it.
const paymentsJson = (items) =>
  JSON.stringify(items).replace(/"amountDue":"(-?\d+(?:\.\d+)?)"/g, '"amountDue":$1');

module.exports = function registerStudentRecordRoutes(api, { requireAuth }) {
  const payments = paymentsOf();

  api.get('/schedules/my-attendance-summary', requireAuth, (req, res) => res.json(attendanceSummary));

  api.get('/payments/me', requireAuth, (req, res) => {
    res.type('application/json').send(paymentsJson(payments[req.user._id] || []));
  });

  // No gateway: the server records the item as paid.
  api.post('/payments/:id/pay', requireAuth, (req, res) => {
    const item = (payments[req.user._id] || []).find((payment) => payment._id === req.params.id);
    if (!item) return res.status(404).json({ message: 'Payment not found' });
    if (item.status === 'PAID') return res.status(400).json({ message: 'Payment already recorded' });
    item.status = 'PAID';
    item.paidAt = new Date().toISOString();
    res.json({ message: 'Payment recorded', payment: item });
  });

  api.get('/exams/performance', requireAuth, (req, res) => res.json(performanceReport));
};
