/// <reference types="node" />
// Documents through the Engine facade over the real product module (built by `scripts/build`):
// typed history events, and the React snapshot store wired to the engine's object versions.
import { readFileSync } from 'node:fs';
import { createElement } from 'react';
import { renderToString } from 'react-dom/server';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';

import { Engine, type EngineDocument } from './engine';
import type { EngineModule } from './engineModule';
import { useEngineObject } from './react/useEngineObject';

type Factory = (options: {
  wasmBinary: Uint8Array;
  printErr: (line: string) => void;
}) => Promise<EngineModule>;

const modulePath = fileURLToPath(new URL('../../public/engine/velmo-engine.js', import.meta.url));
const logged: string[] = [];
let engine: Engine;

beforeAll(async () => {
  const factory = createRequire(import.meta.url)(modulePath) as Factory;
  const module = await factory({
    wasmBinary: readFileSync(modulePath.replace(/\.js$/, '.wasm')),
    printErr: (line) => logged.push(line),
  });
  engine = new Engine(module);
});

const fixture = JSON.stringify({
  id: 'doc',
  type: 'Doc',
  children: [
    {
      id: 'page',
      type: 'Page',
      parent: 'doc',
      children: [
        { id: 'a', type: 'Rectangle', parent: 'page', left: 0, width: 10, height: 10 },
        { id: 'b', type: 'Ellipse', parent: 'page', left: 50, width: 10, height: 10 },
      ],
    },
  ],
});

let open: EngineDocument[] = [];
function openFixture(): EngineDocument {
  const doc = engine.openDocument(fixture);
  open.push(doc);
  return doc;
}
afterEach(() => {
  for (const doc of open) doc.close();
  open = [];
});

describe('Engine.openDocument', () => {
  it('reads pages and frozen shape records', () => {
    const doc = openFixture();
    expect(doc.pages).toEqual(['page']);
    const a = doc.shape('a');
    expect(a).toMatchObject({ id: 'a', type: 'Rectangle', parent: 'page', left: 0, isBox: true });
    expect(Object.isFrozen(a)).toBe(true);
    expect(doc.shape('page')?.children).toEqual(['a', 'b']);
    expect(doc.shape('missing')).toBeNull();
    expect(() => engine.openDocument('{"type":"Page"}')).toThrow(
      'Cannot load document: the root is a "Page", not a "Doc"',
    );
  });

  it('delivers typed history events until disposed', () => {
    const doc = openFixture();
    const heard: string[] = [];
    const registrations = [
      doc.onTransaction.addListener(({ mutations }) =>
        heard.push(`transaction ${mutations.map((m) => m.op).join()}`),
      ),
      doc.onAction.addListener(({ name, transactions }) =>
        heard.push(`action ${name} ${transactions.length}`),
      ),
      doc.onUndo.addListener(({ name }) => heard.push(`undo ${name}`)),
      doc.onRedo.addListener(({ name }) => heard.push(`redo ${name}`)),
    ];
    doc.startAction('resize');
    doc.update('a', { width: 20 });
    doc.update('a', { height: 30 });
    doc.endAction();
    expect(doc.undo()).toBe(true);
    expect(doc.redo()).toBe(true);
    expect(heard).toEqual([
      'transaction assign',
      'transaction assign',
      'action resize 2',
      'undo resize',
      'redo resize',
    ]);
    for (const registration of registrations) registration.dispose();
    doc.update('a', { width: 5 });
    expect(heard).toHaveLength(5);
  });

  it('keeps the engine working when a listener throws', () => {
    const doc = openFixture();
    const after = vi.fn();
    doc.onAction.addListener(() => {
      throw new Error('broken view');
    });
    doc.onAction.addListener(after);
    logged.length = 0;
    doc.update('b', { left: 70 });
    expect(after).toHaveBeenCalledTimes(1);
    expect(logged).toEqual(['Error in event listener: broken view']);
    expect(doc.shape('b')?.left).toBe(70);
    expect(doc.undo()).toBe(true);
    expect(doc.shape('b')?.left).toBe(50);
  });
});

describe('the snapshot store over a document', () => {
  it('hands out the same snapshot until the object changes', () => {
    const doc = openFixture();
    const a = doc.snapshots.get('a');
    const b = doc.snapshots.get('b');
    expect(doc.snapshots.get('a')).toBe(a);
    doc.update('a', { left: 4 });
    const moved = doc.snapshots.get('a');
    expect(moved).not.toBe(a);
    expect(moved?.left).toBe(4);
    expect(doc.snapshots.get('b')).toBe(b);
    expect(doc.snapshots.get('missing')).toBeUndefined();
    doc.undo();
    expect(doc.snapshots.get('a')?.left).toBe(0);
  });

  it('notifies subscribers once per finished action, undo, redo or cancel', () => {
    const doc = openFixture();
    const onStoreChange = vi.fn();
    const unsubscribe = doc.snapshots.subscribe(onStoreChange);
    doc.startAction('drag');
    doc.update('a', { left: 1 });
    doc.update('a', { left: 2 });
    doc.update('b', { left: 3 });
    expect(onStoreChange).not.toHaveBeenCalled();
    doc.endAction();
    expect(onStoreChange).toHaveBeenCalledTimes(1);
    doc.undo();
    doc.redo();
    expect(onStoreChange).toHaveBeenCalledTimes(3);
    doc.startAction('drag');
    doc.update('a', { left: 9 });
    doc.cancelAction();
    expect(onStoreChange).toHaveBeenCalledTimes(4);
    expect(doc.snapshots.get('a')?.left).toBe(2);
    unsubscribe();
    doc.update('a', { left: 5 });
    expect(onStoreChange).toHaveBeenCalledTimes(4);
  });
});

describe('loading another text into an open document', () => {
  it('replaces the objects, clears the history and refreshes React, keeping the listeners', () => {
    const doc = openFixture();
    const actions: string[] = [];
    doc.onAction.addListener(({ name }) => actions.push(name));
    const onStoreChange = vi.fn();
    doc.snapshots.subscribe(onStoreChange);
    doc.update('a', { left: 3 });
    const before = doc.snapshots.get('a');
    doc.loadFromJSON(fixture.replace('"left":0', '"left":8'));
    expect(onStoreChange).toHaveBeenCalledTimes(2);
    expect(doc.snapshots.get('a')).not.toBe(before);
    expect(doc.snapshots.get('a')?.left).toBe(8);
    expect(doc.undo()).toBe(false);
    doc.update('a', { left: 9 });
    expect(actions).toEqual(['unknown', 'unknown']);
    expect(JSON.parse(doc.saveToJSON()).children[0].children[0].left).toBe(9);

    expect(() => doc.loadFromJSON('{"type":')).toThrow('Unexpected end of JSON input');
    expect(doc.shape('a')?.left).toBe(9);
    expect(doc.undo()).toBe(true);
  });
});

describe('useEngineObject over a document', () => {
  it('renders the current record of its object', () => {
    const doc = openFixture();
    const Left = ({ id }: { id: string }) =>
      createElement('b', null, String(useEngineObject(doc.snapshots, id)?.left ?? 'none'));
    doc.update('b', { left: 64 });
    expect(renderToString(createElement(Left, { id: 'b' }))).toBe('<b>64</b>');
    expect(renderToString(createElement(Left, { id: 'gone' }))).toBe('<b>none</b>');
  });
});

describe('copy text', () => {
  it('holds the records of the top-level shapes in the order asked, as base64 between <vzk> tags', () => {
    const doc = openFixture();
    const text = doc.copyText(['b', 'a']);
    expect(text.startsWith('<vzk>') && text.endsWith('</vzk>')).toBe(true);
    const records = JSON.parse(
      Buffer.from(text.slice('<vzk>'.length, -'</vzk>'.length), 'base64').toString('utf8'),
    ) as { id: string; type: string }[];
    expect(records.map((record) => [record.id, record.type])).toEqual([
      ['b', 'Ellipse'],
      ['a', 'Rectangle'],
    ]);
    expect(() => doc.copyText(['nope'])).toThrow('No such shape: nope');
    expect(() => doc.copyText([doc.pages[0] ?? ''])).toThrow('No such shape: page');
  });
});
