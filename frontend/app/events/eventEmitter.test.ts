import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { EventEmitter } from './eventEmitter';

beforeEach(() => vi.spyOn(console, 'error').mockImplementation(() => {}));
afterEach(() => vi.restoreAllMocks());

describe('EventEmitter', () => {
  it('calls listeners in order, then the one-shot listeners once', () => {
    const e = new EventEmitter<number>();
    const seen: string[] = [];
    e.addListener((v) => seen.push(`a${v}`));
    e.addOnceListener((v) => seen.push(`once${v}`));
    e.addListener((v) => seen.push(`b${v}`));
    e.emit(1);
    e.emit(2);
    expect(seen).toEqual(['a1', 'b1', 'once1', 'a2', 'b2']);
  });

  it('logs a listener that throws and still runs the others', () => {
    const e = new EventEmitter<string>();
    const after = vi.fn();
    e.addListener(() => {
      throw new Error('boom');
    });
    e.addListener(after);
    expect(() => e.emit('x')).not.toThrow();
    expect(after).toHaveBeenCalledWith('x');
    expect(console.error).toHaveBeenCalledWith(
      'An event listener failed',
      expect.objectContaining({ message: 'boom' }),
    );
  });

  it('emits to the listeners present when the emit began', () => {
    const e = new EventEmitter<void>();
    const late = vi.fn();
    const second = vi.fn();
    e.addListener(() => {
      e.addListener(late);
      e.removeListener(second);
    });
    e.addListener(second);
    e.emit();
    expect(late).not.toHaveBeenCalled();
    expect(second).toHaveBeenCalledTimes(1);
    e.emit();
    expect(late).toHaveBeenCalledTimes(1);
    expect(second).toHaveBeenCalledTimes(1);
  });

  it('a one-shot listener added while emitting waits for the next emit', () => {
    const e = new EventEmitter<number>();
    const seen: number[] = [];
    e.addOnceListener(() => e.addOnceListener((v) => seen.push(v)));
    e.emit(1);
    e.emit(2);
    e.emit(3);
    expect(seen).toEqual([2]);
  });

  it('dispose removes one registration, once', () => {
    const e = new EventEmitter<void>();
    const fn = vi.fn();
    const first = e.addListener(fn);
    e.addListener(fn);
    first.dispose();
    first.dispose();
    e.emit();
    expect(fn).toHaveBeenCalledTimes(1);
    expect(e.hasListeners()).toBe(true);
  });

  it('pipes into another emitter, and the pipe disposes like a listener', () => {
    const source = new EventEmitter<number>();
    const target = new EventEmitter<number>();
    const fn = vi.fn();
    target.addListener(fn);
    const pipe = source.pipe(target);
    source.emit(5);
    pipe.dispose();
    source.emit(6);
    expect(fn.mock.calls).toEqual([[5]]);
    expect(source.hasListeners()).toBe(false);
  });

  it('works with members handed out as plain functions', () => {
    const { addListener, emit, hasListeners } = new EventEmitter<number>();
    const fn = vi.fn();
    addListener(fn);
    emit(3);
    expect(fn).toHaveBeenCalledWith(3);
    expect(hasListeners()).toBe(true);
  });
});
