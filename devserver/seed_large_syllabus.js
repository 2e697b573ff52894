// A course with a large syllabus, for the syllabus editor's timing and
// paging: 50 chapters of 10 topics of 5 sub-topics, every node with a video,
// a slide and three practice questions. Offered with KORVANI_DEV_LARGE_SYLLABI=1.
'use strict';

function resources(title, n) {
  const questions = [0, 1, 2].map((k) => ({
    _id: (n * 3 + k).toString(16).padStart(24, '0'),
    text: `${title}: question ${k + 1}`, type: 'MCQ', marks: 1, isClasswork: k === 0,
  }));
  return {
    videos: [{ title: `${title} video`, url: 'https://youtu.be/dQw4w9WgXcQ' }],
    slides: [{ title: `${title} slide`, content: 'Key ideas', image: '' }],
    practiceQuestions: questions,
  };
}

function largeSyllabusCourse() {
  let n = 0;
  const syllabus = [];
  for (let c = 1; c <= 50; c++) {
    const chapter = { title: `Chapter ${c}`, topics: [], ...resources(`Chapter ${c}`, n++) };
    for (let t = 1; t <= 10; t++) {
      const topic = { title: `Topic ${c}.${t}`, subTopics: [], ...resources(`Topic ${c}.${t}`, n++) };
      for (let s = 1; s <= 5; s++) topic.subTopics.push({ title: `Sub-topic ${c}.${t}.${s}`, ...resources(`Sub-topic ${c}.${t}.${s}`, n++) });
      chapter.topics.push(topic);
    }
    syllabus.push(chapter);
  }
  return { _id: 'c-large', id: 'c-large', name: 'Large Syllabus', description: 'Every chapter in full',
    grade: 'Class 12', subject: 'Mathematics', syllabus, batchCount: 0 };
}

module.exports = { largeSyllabusCourse };
