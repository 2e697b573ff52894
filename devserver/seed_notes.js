// Demo data of the session notes: the tutors' notes and the students' notes
// of the seeded batches' past sessions (seed_schedules.js), dated from the
// moment the server starts (at the batch's local class time, written in UTC
// as the server stores it), with real files under /uploads/notes/
// (tools/fixtures/make_note_files.py). One session has a teacher note with
// its own review criteria and a reviewed student note; one a picture; one
// only a classmate's note; one day is named by a note alone, with no session
// on the list of past sessions.
'use strict';

// Local day `offset` days from `now` at the class time of the batch
// (17:00 for "b-1", 18:30 for "b-2"), as an ISO text in UTC.
function sessionDate(now, offset, batch = 'b-1') {
  const [hour, minute] = batch === 'b-2' ? [18, 30] : [17, 0];
  return new Date(now.getFullYear(), now.getMonth(), now.getDate() + offset, hour, minute, 0, 0).toISOString();
}

function createNotesData(now = new Date()) {
  const asha = { _id: 'u-student-1', name: 'Asha Student' };
  const kiran = { _id: 'u-classmate-1', name: 'Kiran Rao' };
  const teacherNotes = [
    { _id: 'tn-1', title: 'Linear equations', description: 'Worked examples and the homework for Friday',
      fileUrl: 'uploads/notes/linear-equations.pdf', isDownloadable: true, sessionDate: sessionDate(now, -12),
      batch: 'b-1', criteria: ['Completed on time', 'Shows every step', 'Neatness'] },
    { _id: 'tn-2', title: 'Board from class', description: 'The parabola we sketched together',
      fileUrl: 'uploads/notes/board-photo.png', isDownloadable: false, sessionDate: sessionDate(now, -9), batch: 'b-1' },
    { _id: 'tn-3', title: 'Ratio starter', fileUrl: 'uploads/notes/ratio-practice.pdf',
      sessionDate: sessionDate(now, -11, 'b-2'), batch: 'b-2' },
  ];
  const studentSubmissions = [
    { _id: 'ns-1', title: 'My linear equations', description: 'All twelve homework questions',
      fileUrl: 'uploads/notes/ratio-practice.pdf', sessionDate: sessionDate(now, -12), batch: 'b-1', student: asha,
      status: 'REVIEWED', criteriaValues: { 'Completed on time': 'Y', 'Shows every step': 'N', Neatness: 'Y' } },
    { _id: 'ns-2', title: 'Parabola sketch', description: 'Copied from the board',
      fileUrl: 'uploads/notes/asha-notebook.png', sessionDate: sessionDate(now, -9), batch: 'b-1', student: asha,
      status: 'PENDING' },
    { _id: 'ns-3', title: 'Substitution notes', description: 'Kiran\'s notes of the class',
      fileUrl: 'uploads/notes/asha-notebook.png', sessionDate: sessionDate(now, -5), batch: 'b-1', student: kiran,
      status: 'PENDING' },
    { _id: 'ns-4', title: 'Revision before the test', description: 'Extra practice at home',
      fileUrl: 'uploads/notes/ratio-practice.pdf', sessionDate: sessionDate(now, -16), batch: 'b-1', student: kiran,
      status: 'PENDING' },
    { _id: 'n-1', title: 'Factorisation practice', description: 'My worked examples from class',
      fileUrl: 'uploads/notes/factorisation.pdf', sessionDate: sessionDate(now, -2), batch: 'b-1', student: asha,
      status: 'PENDING' },
  ];
  return { teacherNotes, studentSubmissions };
}

module.exports = { createNotesData, sessionDate };
