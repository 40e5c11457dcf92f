// Firefox for the page's tests (page_engines.py), driven over WebDriver
// BiDi by puppeteer-core: Debian has no geckodriver, and BiDi needs none.
// It reads one request per line on standard input, as JSON, and answers
// each with one line: {"value": ...} or {"error": "..."}.
//
// The launch comes from the environment: HORVANDE_FIREFOX_PREFS (JSON, the
// preferences), TZ (the browser's zone, which Firefox takes from its
// environment).
'use strict';
const readline = require('readline');
const puppeteer = require('puppeteer-core');

const heard = {console: [], requests: []};

// Keys as the tests name them: text, typed a character at a time, or
// {key, modifiers} for one press with modifiers held.
async function pressKeys(page, keys) {
  for (const key of keys) {
    if (typeof key === 'string') {
      await page.keyboard.type(key);
      continue;
    }
    for (const modifier of key.modifiers) await page.keyboard.down(modifier);
    await page.keyboard.press(key.key);
    for (const modifier of key.modifiers.slice().reverse()) await page.keyboard.up(modifier);
  }
}

// A script as the tests write them, the body of a function that reads
// `arguments`, run in the page as an expression so that the page's own
// policy (no eval) does not stop it. With `callback`, the function is
// given one more argument, a function that answers.
function expression(source, args, callback) {
  const call = '(function() {' + source + '\n})';
  const given = JSON.stringify(args);
  if (!callback) return call + '.apply(null, ' + given + ')';
  return 'new Promise(function(answer) { ' + call + '.apply(null, ' + given +
         '.concat([answer])); })';
}

async function answer(page, request) {
  switch (request.op) {
    case 'open':
      await page.goto(request.url, {waitUntil: 'load'});
      return null;
    case 'script':
      return await page.evaluate(expression(request.source, request.args, request.callback));
    case 'keys':
      if (request.id) await page.focus('#' + request.id);
      await pressKeys(page, request.keys);
      return null;
    case 'click':
      await page.click('#' + request.id);
      return null;
    case 'upload': {
      // A file chosen in the file input, as its picker hands one over.
      const input = await page.$('#' + request.id);
      await input.uploadFile(request.path);
      return null;
    }
    case 'screenshot':
      return await page.screenshot({encoding: 'base64'});
    case 'viewport':
      await page.setViewport(request.viewport);
      return null;
    case 'named': {
      // The elements the accessibility tree gives this name.
      const name = request.name.replace(/\\/g, '\\\\').replace(/"/g, '\\"');
      const found = await page.$$('::-p-aria([name="' + name + '"])');
      return await Promise.all(found.map((element) => element.evaluate((e) => e.id)));
    }
    case 'heard': {
      const said = {console: heard.console, requests: heard.requests};
      heard.console = [];
      heard.requests = [];
      return said;
    }
    default:
      throw new Error('no such request: ' + request.op);
  }
}

async function main() {
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.HORVANDE_FIREFOX || '/usr/bin/firefox-esr',
    headless: true,
    env: process.env,
    extraPrefsFirefox: JSON.parse(process.env.HORVANDE_FIREFOX_PREFS || '{}'),
    defaultViewport: {width: 800, height: 600},
  });
  const page = (await browser.pages())[0] || await browser.newPage();
  page.on('console', (message) => {
    if (message.type() === 'error') heard.console.push(message.text());
  });
  page.on('pageerror', (error) => heard.console.push(String(error)));
  page.on('request', (request) => heard.requests.push(request.url()));

  const lines = readline.createInterface({input: process.stdin});
  for await (const line of lines) {
    let reply;
    try {
      const value = await answer(page, JSON.parse(line));
      reply = {value: value === undefined ? null : value};
    } catch (error) {
      reply = {error: String(error && error.stack || error)};
    }
    process.stdout.write(JSON.stringify(reply) + '\n');
  }
  await browser.close();
}

main().catch((error) => {
  process.stderr.write(String(error && error.stack || error) + '\n');
  process.exit(1);
});
