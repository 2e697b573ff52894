// The finished placement tests the local back-end starts with, seeded so
// that every colour band shows (80 % and more, 50 % and more, below half, a
// score above the question count and a test without questions), newest first.
'use strict';

const daysAgo = (days, hour, minute) => {
  const at = new Date(Date.UTC(2026, 11, 1, hour, minute));
  at.setUTCDate(at.getUTCDate() - days);
  return at.toISOString();
};

const seededSubmissions = [
  { _id: 'as-1', name: 'Ananya Rao', whatsappNumber: '+91 98450 11223', grade: 8, score: 9, totalQuestions: 11, createdAt: daysAgo(0, 9, 7) },
  { _id: 'as-2', name: 'Kabir Mehta', whatsappNumber: '+91 99001 44556', grade: 7, score: 6, totalQuestions: 11, createdAt: daysAgo(1, 16, 42) },
  { _id: 'as-3', name: 'Meera Iyer', whatsappNumber: '+91 90080 77889', grade: 9, score: 3, totalQuestions: 11, createdAt: daysAgo(3, 11, 5) },
  { _id: 'as-4', name: 'Rohan Das', whatsappNumber: '+91 97400 22110', grade: 10, score: 14, totalQuestions: 11, createdAt: daysAgo(6, 18, 30) },
  { _id: 'as-5', name: 'Sara Thomas', whatsappNumber: '+91 96320 55443', grade: 6, score: 0, totalQuestions: 0, createdAt: daysAgo(9, 8, 0) },
].map((submission) => ({ ...submission, answers: [] }));

module.exports = { seededSubmissions };
