// Demo data of the local development back-end. Everything lives in memory
// and is reset when the server restarts.
'use strict';

const users = [
  { _id: 'u-student-1', name: 'Asha Student', email: 'student@korvani.test', password: 'student123', role: 'STUDENT', phone: '+911234500001', grade: 8 },
  { _id: 'u-tutor-1', name: 'Ravi Tutor', email: 'tutor@korvani.test', password: 'tutor123', role: 'TUTOR', phone: '+911234500002' },
  { _id: 'u-mentor-1', name: 'Meera Mentor', email: 'mentor@korvani.test', password: 'mentor123', role: 'MENTOR', phone: '+911234500003' },
  { _id: 'u-admin-1', name: 'Arun Admin', email: 'admin@korvani.test', password: 'admin123', role: 'ADMIN', phone: '+911234500004' },
];

const batches = [
  {
    _id: 'b-1', id: 'b-1', name: 'Grade 8 Algebra',
    course: { _id: 'c-1', id: 'c-1', name: 'Algebra Foundations' },
    timePeriod: '17:00 - 18:00', daysOfWeek: ['Monday', 'Wednesday', 'Friday'],
    tutor: 'u-tutor-1', mentors: ['u-mentor-1'],
    students: [{ _id: 'u-student-1', name: 'Asha Student' }],
    classLink: 'https://meet.korvani.test/grade-8-algebra',
  },
];

const desktopUpdate = {
  platform: 'windows',
  latestVersion: '1.0.6',
  latestBuildCode: 6,
  releaseNotes: 'Bug fixes and improvements.',
  downloadUrl: 'https://downloads.korvani.test/korvani-1.0.6.msix',
};

module.exports = { users, batches, desktopUpdate };
