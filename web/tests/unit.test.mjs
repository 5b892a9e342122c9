// The PNG decoder's tests (png_test, png_defects_test, png_unfilter_test)
// and the kernels' (kernels_test) built for the page and run in Chromium:
// the decoder refuses and accepts the same files with pako under zlib's
// calls as with zlib, and the SSE2 kernels on WebAssembly's vectors match
// the plain ones bit for bit.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openBrowser, waitFor } from './browser.mjs';

test('the PNG and kernel tests pass in the page', async (t) => {
  const browser = await openBrowser(process.env.TARVEL_WEB_UNIT);
  try {
    const page = await browser.context.newPage();
    await page.goto(browser.url);
    const { status } = await waitFor(() => page.evaluate(
      () => (window.unitStatus === undefined ? null : { status: window.unitStatus })), 'the tests to end', 240);
    const output = await page.evaluate(() => window.unitOutput);
    for (const line of output.filter((l) => /^\[ *(PASSED|FAILED|SKIPPED) *\] [0-9]+ tests?/.test(l))) {
      t.diagnostic(line);
    }
    assert.equal(status, 0, output.join('\n'));
    const passed = output.find((line) => line.startsWith('[  PASSED  ]'));
    assert.match(passed, /\[  PASSED  \] [1-9][0-9]* tests?\./);
  } finally {
    await browser.close();
  }
});
