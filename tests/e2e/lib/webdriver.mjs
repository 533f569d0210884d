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

  async delete() {
    await fetch(`${this.baseUrl}/session/${this.id}`, { method: 'DELETE' }).catch(() => {});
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
