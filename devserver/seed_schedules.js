// Demo data of the schedules: the class sessions of every seeded batch
// (past, today and upcoming, dated from the moment the server starts; one
// cancelled), the attendance of their students and leave requests in each
// state (the students' notes are in seed_notes.js). The batch "Grade 9 Geometry" has no
// class link. KORVANI_DEV_LARGE_SCHEDULES=1 adds 2,000 sessions to the first
// batch, 30 attendance records each and 500 leave requests (long lists).
'use strict';

const seed = require('./seed');
require('./seed_courses'); // adds the course bank's batches to seed.batches

// Classmates who appear only in the attendance lists (they have no account).
const classmates = {
  'b-1': [{ _id: 'u-classmate-1', name: 'Kiran Rao' }, { _id: 'u-classmate-2', name: 'Leela Nair' },
    { _id: 'u-classmate-3', name: 'Dev Menon' }],
  'b-2': [{ _id: 'u-classmate-4', name: 'Zoya Khan' }],
};

// Each batch's sessions: days from today, and the one cancelled.
const plans = {
  'b-1': { hour: 17, minute: 0, start: '5:00 PM', end: '6:00 PM', days: [-12, -9, -5, -2, 0, 2, 5, 9], cancelled: [5] },
  'b-2': { hour: 18, minute: 30, start: '6:30 PM', end: '7:30 PM', days: [-11, -4, -1, 0, 3, 7], cancelled: [] },
};

// Local day `offset` days from `now` at the given time, as an ISO text in UTC.
function sessionDate(now, offset, hour, minute) {
  const date = new Date(now.getFullYear(), now.getMonth(), now.getDate() + offset, hour, minute, 0, 0);
  return date.toISOString();
}

function studentsOf(batch) {
  return [...batch.students.map(({ _id, name }) => ({ _id, name })), ...(classmates[batch._id] || [])];
}

function createScheduleData(now = new Date()) {
  const schedules = [];
  const attendances = [];
  const leaveRequests = [];

  for (const batch of seed.batches) {
    const plan = plans[batch._id] || plans['b-2'];
    for (const offset of plan.days) {
      const id = `s-${batch._id}-${offset < 0 ? 'm' : 'p'}${Math.abs(offset)}`;
      schedules.push({ _id: id, batch: batch._id, date: sessionDate(now, offset, plan.hour, plan.minute),
        startTime: plan.start, endTime: plan.end, isCancelled: plan.cancelled.includes(offset) });
      studentsOf(batch).forEach((student, n) => {
        const past = offset < 0;
        const present = past && (n + offset) % 4 !== 0;
        attendances.push({ _id: `a-${id}-${student._id}`, schedule: id, student,
          status: present ? 'Present' : 'Absent', isLate: past && (n + offset) % 5 === 0,
          sweets: present ? Math.abs(n + offset) % 4 : 0 });
      });
    }
  }

  const student = { _id: 'u-student-1', name: 'Asha Student' };
  const classmate = classmates['b-1'][0];
  const attendanceOf = (scheduleId, studentId) =>
    attendances.find((record) => record.schedule === scheduleId && record.student._id === studentId);
  // Asha was on approved leave for one past session; she waits for a
  // decision on an upcoming one; one request of hers was refused; Kiran asks
  // about today's class.
  leaveRequests.push({ _id: 'l-1', schedule: 's-b-1-m9', student, reason: 'Family function out of town', status: 'Approved' });
  attendanceOf('s-b-1-m9', student._id).status = 'Leave';
  leaveRequests.push({ _id: 'l-2', schedule: 's-b-1-p2', student, reason: 'School science fair', status: 'Pending' });
  leaveRequests.push({ _id: 'l-3', schedule: 's-b-2-m4', student, reason: 'Not feeling like it', status: 'Rejected' });
  leaveRequests.push({ _id: 'l-4', schedule: 's-b-1-p0', student: classmate, reason: 'Doctor\'s appointment', status: 'Pending' });

  if (process.env.KORVANI_DEV_LARGE_SCHEDULES === '1') addLargeLists({ now, schedules, attendances, leaveRequests });
  return { schedules, attendances, leaveRequests, studentsOf };
}

function addLargeLists({ now, schedules, attendances, leaveRequests }) {
  const batch = seed.batches[0];
  const roster = Array.from({ length: 30 }, (_, n) => (n === 0 ? { _id: 'u-student-1', name: 'Asha Student' }
    : { _id: `u-large-${n}`, name: `Student ${n + 1}` }));
  for (let n = 0; n < 2000; ++n) {
    const id = `s-large-${n + 1}`;
    schedules.push({ _id: id, batch: batch._id, date: sessionDate(now, n - 1000, 7 + (n % 12), 0),
      startTime: `${7 + (n % 12)}:00`, endTime: `${8 + (n % 12)}:00`, isCancelled: n % 97 === 0 });
    roster.forEach((student, k) => attendances.push({ _id: `a-${id}-${k}`, schedule: id, student,
      status: (n + k) % 6 === 0 ? 'Absent' : 'Present', isLate: (n + k) % 11 === 0, sweets: (n + k) % 4 }));
    if (n % 4 === 0) {
      leaveRequests.push({ _id: `l-large-${n}`, schedule: id, student: roster[(n / 4) % roster.length],
        reason: `Reason ${n}`, status: ['Pending', 'Approved', 'Rejected'][n % 3] });
    }
  }
}

module.exports = { createScheduleData };
