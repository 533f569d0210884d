import { describe, expect, it, vi } from 'vitest';

import exportList from '../bindings/exports.txt?raw';
import { Engine } from './engine';
import { ENGINE_EXPORTS, type EngineModule } from './engineModule';

// A module whose every export is a spy; tests give the answers they need.
function fakeModule(overrides: Partial<EngineModule> = {}): EngineModule {
  const module: Record<string, unknown> = { scriptMaxDepth: 200 };
  for (const name of ENGINE_EXPORTS) if (name !== 'scriptMaxDepth') module[name] = vi.fn();
  return Object.assign(module, overrides) as unknown as EngineModule;
}

describe('the module description', () => {
  it('names exactly the exports of the committed list', () => {
    const listed = exportList
      .split('\n')
      .filter((line) => line && !line.startsWith('#'))
      .map((line) => line.replace(/^(function|constant) /, '').replace(/\/.*$/, ''));
    expect([...ENGINE_EXPORTS].sort()).toEqual(listed.sort());
  });
});

describe('Engine', () => {
  it('passes script bindings and results as JSON', () => {
    const evaluateScriptJson = vi.fn((bindings: string, source: string) =>
      JSON.stringify({ bindings, source }),
    );
    const engine = new Engine(fakeModule({ evaluateScriptJson }));
    expect(engine.evaluateScript('(+ x 1)', { x: 1, tags: ['a'] })).toEqual({
      bindings: '{"x":1,"tags":["a"]}',
      source: '(+ x 1)',
    });
    expect(engine.evaluateScript('nil')).toEqual({ bindings: '{}', source: 'nil' });
  });

  it('lets engine errors through unchanged', () => {
    const failure = new Error('nth: index out of range');
    const engine = new Engine(
      fakeModule({
        evaluateScriptJson: () => {
          throw failure;
        },
      }),
    );
    expect(() => engine.evaluateScript('(nth [1 2] 2)')).toThrow(failure);
  });

  it('maps the module values to the facade types', () => {
    const engine = new Engine(
      fakeModule({
        enumValues: (table: string) => (table === 'fillStyle' ? ['hachure', 'solid'] : null),
        geometryIntersect: () => null,
      }),
    );
    expect(engine.enumValues('fillStyle')).toEqual(['hachure', 'solid']);
    expect(engine.enumValues('nothing')).toBeUndefined();
    expect(
      engine.geometry.intersect({ x: 0, y: 0 }, { x: 1, y: 0 }, { x: 0, y: 1 }, { x: 1, y: 1 }),
    ).toBeNull();
    expect(engine.scriptMaxDepth).toBe(200);
  });
});
