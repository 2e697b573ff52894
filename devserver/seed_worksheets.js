// The worksheets of the seeded batch and the students' submissions, dated
// from the server's start. The submissions' files are the page kinds a
// scanner or phone produces (fixtures/uploads/worksheets/, written by
// tools/fixtures/make_worksheet_pdfs.py).
'use strict';

const { sessionDate } = require('./seed_notes');

const day = 24 * 60 * 60 * 1000;
const file = (name) => `uploads/worksheets/${name}`;

function createWorksheetsData(now = new Date()) {
  const inDays = (offset) => new Date(now.getTime() + offset * day).toISOString();
  const worksheets = [
    { _id: 'ws-1', batch: 'b-1', title: 'Quadratics: factorising', maxScore: 20,
      description: 'Factorise each expression and check by expanding. Show every step.',
      dueDate: inDays(3), sessionDate: sessionDate(now, -5), isDownloadable: true, fileUrl: file('a4-portrait.pdf') },
    { _id: 'ws-2', batch: 'b-1', title: 'Right triangles', maxScore: 10,
      description: 'Use the theorem of Pythagoras on the five triangles of the sheet.',
      dueDate: inDays(6), sessionDate: sessionDate(now, -2), isDownloadable: false, fileUrl: file('letter-portrait.pdf') },
    { _id: 'ws-3', batch: 'b-1', title: 'Circle facts (no attachment)',
      description: 'Write down three facts about circles from the last class.',
      dueDate: inDays(-2), sessionDate: sessionDate(now, -9), isDownloadable: false, fileUrl: null },
  ];
  const student = (id, name) => ({ _id: id, name, email: `${id}@korvani.test`, role: 'STUDENT' });
  const submissions = [
    // The seeded student's answer to the first worksheet, graded with a marked copy.
    { _id: 'wsub-1', worksheet: 'ws-1', student: student('u-student-1', 'Asha Student'), status: 'GRADED',
      totalScore: 17.5, remark: 'Good work; check the signs in question 3.',
      fileUrl: file('text-answers.pdf'), annotatedFileUrl: file('text-answers.pdf') },
    { _id: 'wsub-2', worksheet: 'ws-1', student: student('u-student-2', 'Bilal Khan'), status: 'SUBMITTED',
      fileUrl: file('rotated-pages.pdf'), annotatedFileUrl: null },
    { _id: 'wsub-3', worksheet: 'ws-1', student: student('u-student-3', 'Chen Wei'), status: 'SUBMITTED',
      fileUrl: file('cropped-page.pdf') },
    { _id: 'wsub-4', worksheet: 'ws-1', student: student('u-student-4', 'Divya Rao'), status: 'SUBMITTED',
      totalScore: 8, fileUrl: file('a4-landscape.pdf') },
    { _id: 'wsub-5', worksheet: 'ws-1', student: student('u-student-5', 'Elena Petrova'), status: 'GRADED',
      totalScore: 20, remark: 'Excellent.', fileUrl: file('letter-landscape.pdf') },
    { _id: 'wsub-6', worksheet: 'ws-1', student: student('u-student-6', 'Farid Haddad'), status: 'SUBMITTED',
      fileUrl: file('a4-portrait.pdf') },
  ];
  return { worksheets, submissions };
}

module.exports = { createWorksheetsData };
