// Demo data of the session notes: the tutors' notes and the students' notes
// of the seeded batches' past sessions, dated from the moment the server
// starts (a session at 17:00 local time, written in UTC as the server stores
// it), with real files under /uploads/notes/ (tools/fixtures/make_note_files.py).
// One session has a teacher note with its own review criteria and a
// reviewed student note; one a picture; one only a classmate's note; one day
// is named by a note alone, with no session on the list of past sessions.
'use strict';

// Local day `offset` days from `now` at 17:00, as an ISO text in UTC.
function sessionDate(now, offset) {
  return new Date(now.getFullYear(), now.getMonth(), now.getDate() + offset, 17, 0, 0, 0).toISOString();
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
      sessionDate: sessionDate(now, -11), batch: 'b-2' },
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
  ];
  // The batches' past sessions, as GET "/schedules/batch/<id>/past" lists them.
  const pastSessions = {
    'b-1': [-12, -9, -5, -2].map((offset) => ({ _id: `ps-b-1-${-offset}`, batch: 'b-1', date: sessionDate(now, offset) })),
    'b-2': [-11, -4, -1].map((offset) => ({ _id: `ps-b-2-${-offset}`, batch: 'b-2', date: sessionDate(now, offset) })),
  };
  return { teacherNotes, studentSubmissions, pastSessions };
}

module.exports = { createNotesData, sessionDate };
