// Seeded tutorials of the local back-end: for the first batch, a YouTube link
// in each form the client reads (watch?v=, the short link, embed/, v/ with an
// upper-case host, a two-level path, extra parameters), a short link whose
// identifier has only 10 characters, a shared-drive link and a link that is
// not a web address; two for the second batch.
'use strict';

const tutor = { _id: 'u-tutor-1', name: 'Ravi Tutor' };
const mentor = { _id: 'u-mentor-1', name: 'Meera Mentor' };

function tutorials() {
  let n = 0;
  const make = (batchId, fields) => {
    n += 1;
    return {
      _id: `tu-${n}`, batchId, sessionDate: '', chapter: '', description: '', tutor: tutor._id,
      createdAt: new Date(Date.UTC(2026, 1, 1 + n)).toISOString(), ...fields,
    };
  };
  return [
    make('b-1', { title: 'Solving one-step equations', videoUrl: 'https://www.youtube.com/watch?v=KvLinEq0001',
      sessionDate: '2026-03-01', chapter: 'Linear Equations',
      description: 'Balancing both sides, one operation at a time. Watch before the practice set on Monday.' }),
    make('b-1', { title: 'Graphing a line from its equation', videoUrl: 'https://youtu.be/KvGraphs002',
      sessionDate: '2026-02-10', chapter: 'Linear Equations' }),
    make('b-1', { title: 'Laws of exponents', videoUrl: 'https://www.youtube.com/embed/KvPowers003',
      sessionDate: '2026-03-01', chapter: 'Exponents and Powers', tutor: mentor._id,
      description: 'Product, quotient and power rules with worked examples.' }),
    make('b-1', { title: 'Factorising by grouping', videoUrl: 'https://WWW.YOUTUBE.COM/v/KvFactor004?start=30',
      chapter: 'Polynomials' }),
    make('b-1', { title: 'Identities in pictures', videoUrl: 'https://www.youtube.com/user/korvani/KvIdentit05',
      sessionDate: '2026-02-24', chapter: 'Polynomials', description: 'Area models for the three identities.' }),
    make('b-1', { title: 'Word problems, step by step',
      videoUrl: 'https://m.youtube.com/watch?feature=share&v=KvWordPr006&t=42', sessionDate: '2026-02-24',
      chapter: 'Linear Equations' }),
    make('b-1', { title: 'Class recording: revision', videoUrl: 'https://drive.google.com/file/d/1kVrEvIsIoN-2026/view',
      sessionDate: '2026-02-10', description: 'The whole revision class, recorded on the shared drive.', tutor: null }),
    make('b-1', { title: 'Short link cut short', videoUrl: 'https://youtu.be/KvShort007', chapter: 'Exponents and Powers' }),
    make('b-1', { title: 'Lesson on the classroom share', videoUrl: 'smb://classroom-share/lessons/equations.mp4',
      chapter: 'Linear Equations' }),
    make('b-2', { title: 'Angles in a triangle', videoUrl: 'https://www.youtube.com/watch?v=KvAngles101',
      sessionDate: '2026-03-02', chapter: 'Triangles' }),
    make('b-2', { title: 'Area of a trapezium', videoUrl: 'https://youtu.be/KvTrapez102', chapter: 'Mensuration',
      description: 'Splitting a trapezium into a rectangle and two triangles.' }),
  ];
}

const authors = { [tutor._id]: tutor, [mentor._id]: mentor };

module.exports = { tutorials, authors };
