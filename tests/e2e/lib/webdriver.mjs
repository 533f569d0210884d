// A small W3C WebDriver client over fetch: just what the end-to-end tests use.

export class WebDriverError extends Error {
  constructor(status, body) {
    const value = body?.value ?? {};
    super(`WebDriver ${status}: ${value.error ?? 'error'}: ${value.message ?? JSON.stringify(body)}`);
    this.code = value.error;
  }
}

export class Session {
  constructor(baseUrl, id) {
    this.baseUrl = baseUrl;
    this.id = id;
  }

  async command(method, path, body) {
    const response = await fetch(`${this.baseUrl}/session/${this.id}${path}`, {
      method,
      headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const json = await response.json();
    if (!response.ok) throw new WebDriverError(response.status, json);
    return json.value;
  }

  // Runs `script` (a function body) in the page; resolves with its return value.
  execute(script, args = []) {
    return this.command('POST', '/execute/sync', { script, args });
  }

  // Runs an async function body; its last argument is the callback that finishes it.
  executeAsync(script, args = []) {
    return this.command('POST', '/execute/async', { script, args });
  }

  getWindowRect() {
    return this.command('GET', '/window/rect');
  }

  setWindowRect(rect) {
    return this.command('POST', '/window/rect', rect);
  }

  url() {
    return this.command('GET', '/url');
  }

  screenshot() {
    return this.command('GET', '/screenshot');
  }

  closeWindow() {
    return this.command('DELETE', '/window');
  }

  navigate(url) {
    return this.command('POST', '/url', { url });
  }

  // Elements, found by CSS selector.
  async find(selector) {
    return new Element(
      this,
      elementId(
        await this.command('POST', '/element', {
          using: 'css selector',
          value: selector,
        }),
      ),
    );
  }

  async findAll(selector) {
    const found = await this.command('POST', '/elements', {
      using: 'css selector',
      value: selector,
    });
    return found.map((reference) => new Element(this, elementId(reference)));
  }

  async activeElement() {
    return new Element(this, elementId(await this.command('GET', '/element/active')));
  }

  // Input actions (W3C): lists of key and pointer sources; released after each call.
  async performActions(actions) {
    await this.command('POST', '/actions', { actions });
    await this.command('DELETE', '/actions');
  }

  // Presses keys in order, each down then up; `modifiers` are held around them (e.g. [Keys.Control]).
  keys(keys, modifiers = []) {
    const actions = [];
    for (const m of modifiers) actions.push({ type: 'keyDown', value: m });
    for (const k of keys) actions.push({ type: 'keyDown', value: k }, { type: 'keyUp', value: k });
    for (const m of [...modifiers].reverse()) actions.push({ type: 'keyUp', value: m });
    return this.performActions([{ type: 'key', id: 'keyboard', actions }]);
  }

  // Moves the mouse to the centre of an element (plus an offset) and clicks with `button`
  // (0 left, 2 right).
  clickAt(element, { button = 0, x = 0, y = 0 } = {}) {
    return this.performActions([
      {
        type: 'pointer',
        id: 'mouse',
        parameters: { pointerType: 'mouse' },
        actions: [
          {
            type: 'pointerMove',
            origin: element.reference(),
            x,
            y,
            duration: 0,
          },
          { type: 'pointerDown', button },
          { type: 'pointerUp', button },
        ],
      },
    ]);
  }

  // A right-click at an element's centre (plus an offset). Only the press is sent: this driver
  // reports the matching release as a left-button mouseup and click, which the page would take as
  // a click outside the menu it just opened.
  contextClick(element, { x = 0, y = 0 } = {}) {
    return this.performActions([
      {
        type: 'pointer',
        id: 'mouse',
        parameters: { pointerType: 'mouse' },
        actions: [
          {
            type: 'pointerMove',
            origin: element.reference(),
            x,
            y,
            duration: 0,
          },
          { type: 'pointerDown', button: 2 },
        ],
      },
    ]);
  }

  // Sets a text field's value as typing would (the driver's key translation drops Shift, so "#"
  // arrives as "3"); React sees the input event. Commit keys are then sent as real key presses.
  setFieldText(element, text) {
    return this.execute(
      `const field = arguments[0];
       field.focus();
       Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(field, arguments[1]);
       field.dispatchEvent(new Event('input', { bubbles: true }));`,
      [element.reference(), text],
    );
  }

  hover(element) {
    return this.performActions([
      {
        type: 'pointer',
        id: 'mouse',
        parameters: { pointerType: 'mouse' },
        actions: [
          {
            type: 'pointerMove',
            origin: element.reference(),
            x: 0,
            y: 0,
            duration: 0,
          },
        ],
      },
    ]);
  }

  async delete() {
    await fetch(`${this.baseUrl}/session/${this.id}`, {
      method: 'DELETE',
    }).catch(() => {});
  }

  // Polls `script` until it returns a truthy value.
  async waitFor(script, { timeoutMs = 15000, intervalMs = 100 } = {}) {
    const deadline = Date.now() + timeoutMs;
    let last;
    while (Date.now() < deadline) {
      try {
        last = await this.execute(script);
        if (last) return last;
      } catch (error) {
        last = error;
      }
      await new Promise((r) => setTimeout(r, intervalMs));
    }
    throw new Error(`timed out waiting for: ${script} (last: ${last})`);
  }
}

const ELEMENT_KEY = 'element-6066-11e4-a52e-4f735466cecf';
const elementId = (reference) => reference[ELEMENT_KEY];

// Key values of the W3C WebDriver key table.
export const Keys = Object.freeze({
  Enter: '\uE007',
  Escape: '\uE00C',
  Tab: '\uE004',
  Space: ' ',
  Backspace: '\uE003',
  ArrowLeft: '\uE012',
  ArrowUp: '\uE013',
  ArrowRight: '\uE014',
  ArrowDown: '\uE015',
  Home: '\uE011',
  End: '\uE010',
  Shift: '\uE008',
  Control: '\uE009',
  Alt: '\uE00A',
});

export class Element {
  constructor(session, id) {
    this.session = session;
    this.id = id;
  }

  reference() {
    return { [ELEMENT_KEY]: this.id };
  }

  command(method, path, body) {
    return this.session.command(method, `/element/${this.id}${path}`, body);
  }

  click() {
    return this.command('POST', '/click', {});
  }

  clear() {
    return this.command('POST', '/clear', {});
  }

  sendKeys(text) {
    return this.command('POST', '/value', { text });
  }

  text() {
    return this.command('GET', '/text');
  }

  attribute(name) {
    return this.command('GET', `/attribute/${encodeURIComponent(name)}`);
  }

  property(name) {
    return this.command('GET', `/property/${encodeURIComponent(name)}`);
  }

  rect() {
    return this.command('GET', '/rect');
  }

  // The role and accessible name the browser computes for assistive technology.
  computedRole() {
    return this.command('GET', '/computedrole');
  }

  computedLabel() {
    return this.command('GET', '/computedlabel');
  }

  // Whether this is the same element as another handle.
  async equals(other) {
    return this.session.execute('return arguments[0] === arguments[1];', [
      this.reference(),
      other.reference(),
    ]);
  }
}

export async function createSession(baseUrl, capabilities) {
  const response = await fetch(`${baseUrl}/session`, {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify({ capabilities: { alwaysMatch: capabilities } }),
  });
  const json = await response.json();
  if (!response.ok) throw new WebDriverError(response.status, json);
  return new Session(baseUrl, json.value.sessionId);
}
