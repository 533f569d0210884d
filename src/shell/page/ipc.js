// The page's door to the host, placed in the top frame before any page script. The host calls
// this expression with the values it fixes for the page: the invocation key, platform, path
// separator and window label. Commands travel as POST requests on the app's own scheme; file
// contents go as raw bytes, everything else as JSON.
(function (config) {
  'use strict';
  // Only the app's own documents get the door (the host injects this into no other origin; this
  // holds should that ever change).
  var here = window.location;
  if (!here || here.protocol + '//' + here.host !== config.origin) return null;
  var ENDPOINT = config.origin + '/__velmo_ipc/';
  var CHANNEL_PREFIX = '__CHANNEL__:';
  var key = config.key;
  var callbacks = new Map();

  function newCallbackId() {
    var id;
    do {
      id = Math.floor(Math.random() * 4294967295) + 1;
    } while (callbacks.has(id));
    return id;
  }

  function transformCallback(fn, once) {
    var id = newCallbackId();
    callbacks.set(id, { fn: fn, once: !!once });
    return id;
  }

  function unregisterCallback(id) {
    callbacks.delete(id);
  }

  // Called by the host (events, channel messages).
  function runCallback(id, payload) {
    var entry = callbacks.get(id);
    if (!entry) return;
    if (entry.once) callbacks.delete(id);
    entry.fn(payload);
  }

  // A callback that receives numbered messages and hands them to `onmessage` in order.
  function Channel(onmessage) {
    var self = this;
    var next = 0;
    var pending = new Map();
    this.onmessage = onmessage || function () {};
    this.id = transformCallback(function (raw) {
      pending.set(raw.index, raw);
      while (pending.has(next)) {
        var item = pending.get(next);
        pending.delete(next);
        next += 1;
        if (item.end) {
          unregisterCallback(self.id);
          return;
        }
        self.onmessage(item.message);
      }
    });
  }
  Channel.prototype.toJSON = function () {
    return CHANNEL_PREFIX + this.id;
  };

  function jsonArgs(_key, value) {
    // Byte views cross as arrays of numbers when they sit inside JSON arguments.
    if (value instanceof ArrayBuffer) return Array.from(new Uint8Array(value));
    if (ArrayBuffer.isView(value) && !(value instanceof DataView)) return Array.from(value);
    return value;
  }

  function isBytes(value) {
    return value instanceof ArrayBuffer || (ArrayBuffer.isView(value) && !(value instanceof DataView));
  }

  // Resolves with the JSON result (or a Uint8Array for byte answers); rejects with the error text.
  function invoke(cmd, args, options) {
    var headers = { 'Velmo-Invoke-Key': key };
    var body;
    if (isBytes(args)) {
      headers['Content-Type'] = 'application/octet-stream';
      body = args;
    } else {
      headers['Content-Type'] = 'application/json';
      body = JSON.stringify(args === undefined ? {} : args, jsonArgs);
    }
    var extra = options && options.headers;
    if (extra) {
      if (typeof Headers !== 'undefined' && extra instanceof Headers) {
        extra.forEach(function (value, name) { headers[name] = value; });
      } else {
        Object.keys(extra).forEach(function (name) { headers[name] = String(extra[name]); });
      }
    }
    return fetch(ENDPOINT + encodeURIComponent(cmd), { method: 'POST', body: body, headers: headers }).then(
      function (response) {
        var type = response.headers.get('Content-Type') || '';
        var read = type.indexOf('application/octet-stream') === 0
          ? response.arrayBuffer().then(function (buffer) { return new Uint8Array(buffer); })
          : response.json();
        return read.then(function (value) {
          if (!response.ok) throw value;
          return value;
        });
      });
  }

  var bridge = {
    invoke: invoke,
    transformCallback: transformCallback,
    unregisterCallback: unregisterCallback,
    runCallback: runCallback,
    Channel: Channel,
    platform: config.platform,
    separator: config.separator,
    windowLabel: config.label,
  };
  Object.freeze(bridge);
  Object.defineProperty(window, '__VELMO_IPC__', { value: bridge, writable: false, configurable: false });
  return bridge;
})
