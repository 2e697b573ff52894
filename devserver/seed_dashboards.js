// The tutor's and the mentor's dashboards: batches in the states their cards
// must show, listed only in the profiles (the other paths do not know them,
// so the seeded sessions, chats and exams stay as they are). The tutor gets
// all four: thirty students, none, no `students` key at all, and no course;
// the mentor the first three. The profile also sends every batch's days as
// one text, as the server does.
'use strict';

const firstNames = ['Aarav', 'Diya', 'Ishaan', 'Kavya', 'Rohan', 'Ananya', 'Vihaan', 'Saanvi', 'Arjun', 'Myra',
  'Kabir', 'Anika', 'Reyansh', 'Tara', 'Aditya', 'Meher', 'Dev', 'Riya', 'Krish', 'Nisha',
  'Yash', 'Zara', 'Om', 'Pari', 'Neel', 'Siya', 'Veer', 'Aisha', 'Laksh', 'Ira'];

const dashboardBatches = [
  {
    _id: 'b-dash-1', id: 'b-dash-1', name: 'Grade 10 Olympiad Prep',
    course: { _id: 'c-1', id: 'c-1', name: 'Algebra Foundations' },
    timePeriod: '04:00 PM - 05:30 PM', daysOfWeek: 'Monday, Wednesday, Saturday',
    tutor: 'u-tutor-1', mentors: ['u-mentor-1'],
    students: firstNames.map((name, n) => ({ _id: `u-dash-${n + 1}`, id: `u-dash-${n + 1}`, name: `${name} ${String.fromCharCode(65 + (n % 26))}.` })),
  },
  {
    _id: 'b-dash-2', id: 'b-dash-2', name: 'Weekend Revision',
    course: { _id: 'c-2', id: 'c-2', name: 'Geometry Basics' },
    timePeriod: '10:00 AM - 11:00 AM', daysOfWeek: 'Saturday, Sunday',
    tutor: 'u-tutor-1', mentors: ['u-mentor-1'], students: [],
  },
  {
    _id: 'b-dash-3', id: 'b-dash-3', name: 'Summer Bridge',
    course: { _id: 'c-1', id: 'c-1', name: 'Algebra Foundations' },
    timePeriod: '09:00 AM - 10:00 AM', daysOfWeek: 'Tuesday, Thursday',
    tutor: 'u-tutor-1', mentors: ['u-mentor-1'],
  },
  {
    _id: 'b-dash-4', id: 'b-dash-4', name: 'Open Study Hall',
    tutor: 'u-tutor-1', mentors: [], students: [{ _id: 'u-student-1', id: 'u-student-1', name: 'Asha Student' }],
  },
];

// A batch as the profile sends it: its days as one text.
const asInProfile = (batch) =>
  (Array.isArray(batch.daysOfWeek) ? { ...batch, daysOfWeek: batch.daysOfWeek.join(', ') } : batch);

// The batches of `user`'s profile: `seeded` (the seeded batches the user is
// in), then the dashboards' own for a tutor or mentor among them.
function profileBatches(user, seeded) {
  const own = dashboardBatches.filter((batch) => batch.tutor === user._id || batch.mentors.includes(user._id));
  return [...seeded, ...own].map(asInProfile);
}

module.exports = { dashboardBatches, profileBatches };
