// The page's sound, read from its own state (a headless browser plays to no
// device): the effects mixed in blocks as long as the window's and the loops
// in longer ones, every music and effect file decoded by the browser, the
// loops to the sample as they were encoded (so with no gap where they start
// over), silence until the first click, then the menu's loop with its clock
// running; the Music setting on the options screen silencing it (the loops'
// context asleep) and bringing it back; the game's loop and a landing's
// effect in play, the effects' context waking for it from its sleep.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { clickAt, openBrowser, openPage, savePage, waitFor } from './browser.mjs';

const kNewGame = [330, 236];
const kOptions = [320, 270];
const kMusic = [420, 272];
const kFiles = ['sfx/1.mp3', 'sfx/2.mp3', 'sfx/synth bleep 2.mp3', 'sfx/explode.mp3'];
const kLoops = ['sfx/1.mp3', 'sfx/2.mp3'];

// The samples the encoder was given, from its header: frames of 1152 less
// its delay and padding, which a gapless loop must not hold.
function encodedSamples(file) {
  const bytes = readFileSync(join(process.env.TARVEL_NATIVE_BUILD, 'game', file));
  const info = bytes.indexOf('Info');
  const frames = bytes.readUInt32BE(info + 8);
  const lame = bytes.indexOf('LAME', info);
  const delayAndPadding = bytes.readUIntBE(lame + 21, 3);
  return frames * 1152 - (delayAndPadding >> 12) - (delayAndPadding & 0xfff);
}

test('the sound: decoded, let out by the first click, following the Music setting and play', async () => {
  const browser = await openBrowser();
  try {
    const { page, log } = await openPage(browser);
    const sound = () => page.evaluate(() => window.Module?.sound?.state() ?? null);
    const decoded = await waitFor(async () => {
      const now = await sound();
      return now && kFiles.every((f) => now.files[f] === 'decoded') ? now : null;
    }, 'every sound decoded');
    assert.deepEqual(Object.keys(decoded.files).sort(), [...kFiles].sort());
    const lengths = await page.evaluate((loops) => loops.map((f) => window.Module.sound.files[f].buffer.length), kLoops);
    assert.deepEqual(lengths, kLoops.map(encodedSamples), 'each loop decoded without the encoder\'s silence');
    assert.equal(decoded.heard, false);
    const blocks = await page.evaluate(() => [window.Module.sound.effects.baseLatency,
      window.Module.sound.music.baseLatency]);
    assert.ok(Math.abs(blocks[0] - 2048 / 44100) < 0.005, `effects mixed in blocks of ${blocks[0]} s, as the window's`);
    assert.ok(blocks[1] > 3 * blocks[0], `loops mixed in blocks of ${blocks[1]} s`);
    // The effects' context falls asleep soon after the last effect, so that play shows it waking.
    await page.evaluate(() => { window.Module.sound.quietMs = 300; });
    assert.equal(decoded.playing, null, 'no music before the page is clicked');
    await page.waitForSelector('#screen', { state: 'visible' });

    await clickAt(page, 5, 5);  // past the splash
    const time = () => page.evaluate(() => window.Module.sound.music.currentTime);
    await waitFor(async () => {
      const now = await sound();
      return now.context === 'running' && now.playing === 'sfx/1.mp3';
    }, 'the menu music after the first click');
    const was = await time();
    await waitFor(async () => (await time()) > was + 0.2, 'the music\'s clock running');

    await clickAt(page, ...kOptions);
    await page.waitForTimeout(500);
    await clickAt(page, ...kMusic);
    await waitFor(async () => {
      const now = await sound();
      return now.playing === null && now.context === 'suspended';
    }, 'silence with Music off, the loops\' context asleep');
    await clickAt(page, ...kMusic);
    await waitFor(async () => {
      const now = await sound();
      return now.playing === 'sfx/1.mp3' && now.context === 'running';
    }, 'the menu music with Music on');
    await page.keyboard.press('Escape');
    await page.waitForTimeout(500);

    await clickAt(page, ...kNewGame);
    await page.waitForTimeout(500);
    await clickAt(page, ...kNewGame);  // ARCADE
    await waitFor(async () => (await sound()).playing === 'sfx/2.mp3', 'the game music');
    await waitFor(async () => (await sound()).effectsContext === 'suspended', 'the effects\' context asleep');
    const effects = (await sound()).effects;
    await page.keyboard.down('ArrowDown');
    await waitFor(async () => (await sound()).effects > effects, 'a landing\'s effect', 20);
    assert.equal((await sound()).effectsContext, 'running');
    await page.keyboard.up('ArrowDown');
    await savePage(page, 'page-sound-play.png');
    assert.deepEqual(log.filter((line) => line.startsWith('pageerror')), []);
  } finally {
    await browser.close();
  }
});
