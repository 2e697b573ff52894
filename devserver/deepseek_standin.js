// A local stand-in for the DeepSeek chat-completions API, mounted at
// /deepseek, so that the client's AI features work (and fail) on loopback
// without the real service.
//
// It accepts the key KORVANI_DEV_DEEPSEEK_KEY (default "local-stand-in-key").
// Asked for similar questions, it answers with three variations of the base
// question whose numbers are scaled. Asked by the math assistant (a system
// prompt that begins 'You are "Zubbly"'), it answers with the assistant's JSON
// content: a short friendly answer that names the question, flagged
// {"is_math_related": false} with a warning when the question looks off-topic
// (movies, football, songs, ...). What it answers can be switched, for trying
// every failure by hand or in tests:
//   - a base question's text, or an assistant question, holding "#standin:MODE", or
//   - POST /deepseek/mode {"mode": "MODE"} (until changed again), or
//   - the environment variable KORVANI_DEV_DEEPSEEK_MODE.
// MODE: ok (default), 401, 500, not-json; for similar questions also
// questions-text, no-questions, zero, malformed; for the assistant also
// not-math (every question flagged off-topic).
// GET /deepseek/last-request gives the body of the last chat-completions
// request, as received.
'use strict';

const express = require('express');

const acceptedKey = () => process.env.KORVANI_DEV_DEEPSEEK_KEY || 'local-stand-in-key';

// Types whose correct answers are positions or point ids: their numbers are not values.
const positionTypes = new Set(['MCQ_SINGLE', 'MCQ_MULTI', 'ORDERING', 'MATCHING', 'MATRIX_MCQ', 'GEOMETRIC']);

function scaleNumbers(text, factor) {
  if (typeof text !== 'string') return text;
  return text.replace(/\d+(\.\d+)?/g, (number) => String(Number(number) * factor));
}

function variation(base, factor) {
  const question = JSON.parse(JSON.stringify(base));
  delete question._id;
  question.isSvg = false;
  question.questionImage = '';
  question.svgLabels = [];
  question.text = scaleNumbers(question.text, factor);
  question.descriptiveText = scaleNumbers(question.descriptiveText, factor);
  for (const key of ['options', 'rightOptions']) {
    if (!Array.isArray(question[key])) continue;
    question[key] = question[key].map((option) => ({
      ...option,
      text: scaleNumbers(option.text, factor),
      imageUrl: '',
      isSvg: false,
    }));
  }
  if (Array.isArray(question.correctAnswers) && !positionTypes.has(question.type))
    question.correctAnswers = question.correctAnswers.map((answer) => scaleNumbers(String(answer), factor));
  return question;
}

function completion(content) {
  return {
    id: `standin-${Date.now()}`,
    object: 'chat.completion',
    created: Math.floor(Date.now() / 1000),
    model: 'deepseek-chat',
    choices: [{ index: 0, message: { role: 'assistant', content }, finish_reason: 'stop' }],
    usage: { prompt_tokens: 0, completion_tokens: 0, total_tokens: 0 },
  };
}

function baseQuestionOf(messages) {
  const user = [...messages].reverse().find((message) => message && message.role === 'user');
  const text = user && typeof user.content === 'string' ? user.content : '';
  const start = text.indexOf('{');
  const end = text.lastIndexOf('}');
  if (start < 0 || end < start) return null;
  try {
    return JSON.parse(text.slice(start, end + 1));
  } catch {
    return null;
  }
}

const assistantPromptStart = 'You are "Zubbly"';
const offTopic = /\b(movies?|films?|actors?|actress|football|soccer|cricket|basketball|sports?|songs?|music|singers?|celebrit(y|ies)|video games?|politics|election)\b/i;

function isAssistantRequest(messages) {
  const system = messages[0];
  return Boolean(system && system.role === 'system' && typeof system.content === 'string'
    && system.content.startsWith(assistantPromptStart));
}

// The assistant's answer to the last user message, as the model's JSON content
// (or plain text in the not-json mode).
function assistantContent(messages, mode) {
  const last = messages[messages.length - 1];
  const question = last && typeof last.content === 'string' ? last.content.trim() : '';
  const named = /You are talking to (.*), a student in Grade/.exec(messages[0].content);
  const name = named ? named[1] : 'there';
  if (mode === 'not-json')
    return `  Hi ${name}! You asked: "${question}". Let's work through it step by step.  \n`;
  if (mode === 'not-math' || offTopic.test(question)) {
    return JSON.stringify({
      is_math_related: false,
      reply: 'Warning: Zubbly is strictly for Mathematics and study doubts! Non-math questions violate Korvani policy.',
    });
  }
  return JSON.stringify({
    is_math_related: true,
    reply: `Hi ${name}! 🤖 Great question: "${question}". Let's break it down step by step: write what you know, `
      + 'then solve for what you need, and check your answer at the end.',
  });
}

function router() {
  const routes = express.Router();
  let mode = process.env.KORVANI_DEV_DEEPSEEK_MODE || 'ok';
  let lastRequest = null;

  routes.post('/mode', (req, res) => {
    mode = String((req.body || {}).mode || 'ok');
    res.json({ mode });
  });

  routes.get('/last-request', (req, res) => {
    res.json(lastRequest);
  });

  routes.post('/chat/completions', (req, res) => {
    lastRequest = req.body === undefined ? null : req.body;
    const header = req.get('Authorization') || '';
    if (header !== `Bearer ${acceptedKey()}`)
      return res.status(401).json({ error: { message: 'Authentication Fails, Your api key is invalid', type: 'authentication_error' } });

    const messages = Array.isArray((req.body || {}).messages) ? req.body.messages : [];
    const assistant = isAssistantRequest(messages);
    const base = assistant ? {} : baseQuestionOf(messages) || {};
    const markedText = assistant ? String((messages[messages.length - 1] || {}).content || '') : String(base.text || '');
    const marked = /#standin:([\w-]+)/.exec(markedText);
    const current = marked ? marked[1] : mode;

    if (assistant && !['401', '500'].includes(current))
      return res.json(completion(assistantContent(messages, current)));

    switch (current) {
      case '401':
        return res.status(401).json({ error: { message: 'Authentication Fails, Your api key is invalid', type: 'authentication_error' } });
      case '500':
        return res.status(500).json({ error: { message: 'The server had an error while processing your request', type: 'server_error' } });
      case 'not-json':
        return res.json(completion('Here are three similar questions: 1) ...'));
      case 'questions-text':
        return res.json(completion(JSON.stringify({ questions: 'three questions' })));
      case 'no-questions':
        return res.json(completion(JSON.stringify({ answer: [] })));
      case 'zero':
        return res.json(completion(JSON.stringify({ questions: [] })));
      case 'malformed':
        return res.json(completion(JSON.stringify({
          questions: [
            { ...variation(base, 2), options: 'not a list', correctAnswers: [0, true, 2.5] },
            { ...variation(base, 3), type: 'MATRIX_INPUT', options: [{ text: 'not json', imageUrl: '', isSvg: false }], marks: 'two' },
          ],
        })));
      default:
        return res.json(completion(JSON.stringify({ questions: [2, 3, 4].map((factor) => variation(base, factor)) })));
    }
  });
  return routes;
}

module.exports = { router, acceptedKey };
