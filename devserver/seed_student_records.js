// The student's records of the local back-end: the attendance summary, the
// fee items and the exam performance report. Everything lives in memory and
// is reset when the server restarts; dates are set relative to the start.
'use strict';

const DAY = 24 * 60 * 60 * 1000;
const isoInDays = (days) => new Date(Date.now() + days * DAY).toISOString();
// A local date-time without a zone, as the academy's staff enter deadlines.
const localInDays = (days) => {
  const date = new Date(Date.now() + days * DAY);
  const pad = (n) => String(n).padStart(2, '0');
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}T18:00:00`;
};

// Tutors mark a class "Present", "Absent" or "Leave"; older records say "present".
const attendanceSummary = {
  present: 18, absent: 2, leave: 1, total: 21, percentage: 85.7, streak: 5, totalSweets: 12,
  recentAttendance: [
    { date: '2026-12-11', status: 'Present', remarks: 'Great work on factorisation', sweets: 3 },
    { date: '2026-12-09', status: 'present', remarks: '', sweets: 1 },
    { date: '2026-12-08', status: 'Leave', remarks: 'Family function', sweets: 0 },
    { date: '2026-12-07', status: 'Absent', remarks: null, sweets: 2 },
    { date: '2026-12-04', status: 'Present' },
  ],
  monthlyTrend: [
    { month: 'Sep', percentage: 58.5, present: 7, total: 12 },
    { month: 'Oct', percentage: 66.66, present: 8, total: 12 },
    { month: 'Nov', percentage: 90, present: 9, total: 10 },
    { month: 'Dec', percentage: 85.7, present: 6, total: 7 },
  ],
};

const batch = { _id: 'b-1', id: 'b-1', name: 'Grade 8 Algebra' };

// Per student: due, overdue and paid items, one of a status the client does
// not know, one without a batch, integral and fractional amounts. `amountDue`
// written as the text "1500.0" goes out as the number 1500.0 (see paymentsJson).
const paymentsOf = () => ({
  'u-student-1': [
    { _id: 'p-due', status: 'PENDING', amountDue: '1500.0', batch, monthYear: 'December 2026', sessionsCount: 12, feePerSession: 125, dueDate: localInDays(10) },
    { _id: 'p-overdue', status: 'PENDING', amountDue: 1499.5, batch: null, monthYear: 'November 2026', sessionsCount: 11, feePerSession: 136.3, dueDate: isoInDays(-5) },
    { _id: 'p-paid-1', status: 'PAID', amountDue: 1500, batch, monthYear: 'October 2026', sessionsCount: 12, feePerSession: 125, dueDate: isoInDays(-60), paidAt: isoInDays(-62) },
    { _id: 'p-paid-2', status: 'PAID', amountDue: 1375, batch: null, monthYear: 'September 2026', sessionsCount: 11, feePerSession: 125, dueDate: isoInDays(-90), paidAt: null },
    { _id: 'p-refunded', status: 'REFUNDED', amountDue: 200, batch, monthYear: 'August 2026', sessionsCount: 2, feePerSession: 100, dueDate: isoInDays(-120) },
  ],
});

// Every fallback of the report: the average from `overall.score_percentage`,
// the rating from `summary`, chapters with and without `combined_score`,
// `subject_display` and topics, a long name and one of exactly 8 characters.
const performanceReport = {
  subjects: [
    {
      subject: 'linear-equations', subject_display: 'Linear Equations in One Variable', combined_score: 88.5,
      total_exams: 3, marks_obtained: 53, total_marks: 60, performance_rating: 'Excellent',
      topics: [
        { topic: 'Transposing terms', score_percentage: 92.5, marks_obtained: 37, total_marks: 40 },
        { topic: 'Word problems', score_percentage: 80, marks_obtained: 16, total_marks: 20 },
      ],
    },
    {
      subject: 'fractions', subject_display: 'Fractions', average_score: 72, exams_taken: 2,
      marks_obtained: 36, total_marks: 50, performance_rating: 'Good',
      topics: [{ topic: 'Mixed numbers', marks_obtained: 6, total_marks: 10 }],
    },
    { subject: 'Geometry', combined_score: 54, score_percentage: 54, total_exams: 2, marks_obtained: 27, total_marks: 50 },
    { subject: 'Exponents and powers', score_percentage: 38.5, marks_obtained: 15.4, total_marks: 40, performance_rating: 'Needs Work', topics: [] },
    { subject_display: 'Data Handling', combined_score: 21, total_exams: 1, marks_obtained: 4.2, total_marks: 20, performance_rating: 'Poor', topics: null },
  ],
  overall: { score_percentage: 72.4, marks_obtained: 135.6, total_marks: 220 },
  summary: { total_exams: 6, subjects_count: 5, average_performance: 70.1, overall_performance: 72.4, performance_rating: 'Good' },
};

module.exports = { attendanceSummary, paymentsOf, performanceReport };
