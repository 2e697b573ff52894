// A local stand-in for YouTube's IFrame player API, mounted at
// /youtube-standin, so the client's video page plays on loopback without
// YouTube: GET /youtube-standin/iframe_api is a script offering the few
// calls the page makes (a YT.Player that loads a video and plays it,
// playVideo, loadVideoById, seekTo, getCurrentTime, getDuration), over a
// four-second local video (fixtures/video/standin.webm, written by
// tools/fixtures/make_standin_video.sh) served for any video id as
// /youtube-standin/videos/<id>.webm. GET /youtube-standin/last-video names
// the id the last player asked for.
'use strict';

const path = require('node:path');
const express = require('express');

const videoFile = path.join(__dirname, 'fixtures', 'video', 'standin.webm');

// The player API, run in the client's page: the <video> takes the place of
// the element named, muted (so it may play without a click), and the API
// announces itself as YouTube's does, through onYouTubeIframeAPIReady.
const playerApi = `(function () {
  var script = document.currentScript;
  var base = script ? script.src.replace(/\\/iframe_api(\\?.*)?$/, '') : '';
  function source(id) { return base + '/videos/' + encodeURIComponent(id) + '.webm'; }
  function Player(elementId, options) {
    options = options || {};
    var events = options.events || {};
    var vars = options.playerVars || {};
    var target = document.getElementById(elementId);
    var video = document.createElement('video');
    video.id = elementId;
    video.muted = true;
    video.playsInline = true;
    video.autoplay = vars.autoplay === 1;
    video.style.width = '100%';
    video.style.height = '100%';
    video.style.background = 'black';
    video.src = source(options.videoId || '');
    target.parentNode.replaceChild(video, target);
    this.video = video;
    var self = this;
    video.addEventListener('loadedmetadata', function ready() {
      video.removeEventListener('loadedmetadata', ready);
      if (typeof events.onReady === 'function') events.onReady({ target: self });
    });
  }
  Player.prototype.playVideo = function () {
    var playing = this.video.play();
    if (playing && playing.catch) playing.catch(function () {});
  };
  Player.prototype.pauseVideo = function () { this.video.pause(); };
  Player.prototype.loadVideoById = function (id) { this.video.src = source(id); this.playVideo(); };
  Player.prototype.seekTo = function (seconds) { this.video.currentTime = seconds; };
  Player.prototype.getCurrentTime = function () { return this.video.currentTime || 0; };
  Player.prototype.getDuration = function () {
    var duration = this.video.duration;
    return isFinite(duration) ? duration : 0;
  };
  window.YT = { Player: Player };
  setTimeout(function () {
    if (typeof window.onYouTubeIframeAPIReady === 'function') window.onYouTubeIframeAPIReady();
  }, 0);
})();
`;

function router() {
  const standin = express.Router();
  let lastVideo = null;
  standin.get('/iframe_api', (req, res) => res.type('application/javascript').send(playerApi));
  standin.get('/videos/:file', (req, res) => {
    const match = /^(.*)\.webm$/.exec(req.params.file);
    if (!match) return res.status(404).json({ message: 'Not a video' });
    lastVideo = match[1];
    res.sendFile(videoFile, { headers: { 'Content-Type': 'video/webm' } });
  });
  standin.get('/last-video', (req, res) => res.json({ videoId: lastVideo }));
  return standin;
}

module.exports = { router };
