// Batches of the administration console beside the ones the dashboards use,
// in the states its pages must handle: a category and students, no mentors,
// no students, no course. Their people are the extra accounts of
// seed_admin.js, so no signed-in user's dashboard changes.
// KORVANI_DEV_MANY_BATCHES=1 adds 500 generated batches (for long lists).
'use strict';

const adminBatches = [
  {
    _id: 'b-admin-1', id: 'b-admin-1', name: 'Olympiad Squad',
    course: { _id: 'c-1', id: 'c-1', name: 'Algebra Foundations' }, category: 'cat-2',
    timePeriod: '05:00 PM - 06:30 PM', daysOfWeek: ['Saturday', 'Sunday'], startDate: '2026-01-10T00:00:00.000Z',
    tutor: 'u-more-7', mentors: ['u-more-8', 'u-more-16'], students: ['u-more-1', 'u-more-2'],
    classLink: 'https://meet.korvani.test/olympiad',
  },
  {
    _id: 'b-admin-2', id: 'b-admin-2', name: 'Evening Starters',
    course: { _id: 'c-2', id: 'c-2', name: 'Geometry Basics' }, category: 'cat-1',
    timePeriod: '07:00 PM - 08:00 PM', daysOfWeek: ['Tuesday', 'Thursday'],
    tutor: 'u-more-15', mentors: [], students: [],
  },
  {
    _id: 'b-admin-3', id: 'b-admin-3', name: 'Unplaced Group', course: null,
    timePeriod: 'whenever', daysOfWeek: ['Friday'], tutor: null, mentors: [], students: ['u-more-3'],
  },
];

function manyBatches(count) {
  const batches = [];
  for (let n = 0; n < count; n++) {
    const id = `b-many-${n + 1}`;
    batches.push({
      _id: id, id, name: `Practice Batch ${n + 1}`, course: { _id: 'c-1', id: 'c-1', name: 'Algebra Foundations' },
      category: ['cat-1', 'cat-2', 'cat-3'][n % 3], timePeriod: '10:00 AM - 12:00 PM', daysOfWeek: ['Monday'],
      tutor: 'u-more-7', mentors: ['u-more-8'], students: [],
    });
  }
  return batches;
}

module.exports = { adminBatches, manyBatches };
