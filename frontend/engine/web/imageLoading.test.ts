import { describe, expect, it } from 'vitest';
import { fitImageSize, loadImageFile, NOT_A_PICTURE } from './imageLoading';

describe('loadImageFile', () => {
  it.each([
    ['text under a picture type', new File(['just some notes'], 'notes.png', { type: 'image/png' })],
    ['a GIF', new File(['GIF89a\u0001\u0000'], 'a.gif', { type: 'image/gif' })],
    ['HTML holding an svg', new Blob(['<html><svg/></html>'], { type: 'image/svg+xml' })],
    ['nothing', new Blob([], { type: 'image/jpeg' })],
  ])('refuses %s before decoding anything', async (_name, file) => {
    await expect(loadImageFile(file)).rejects.toThrow(NOT_A_PICTURE);
  });
});

describe('fitImageSize', () => {
  it.each([
    [1600, 800, 800, 800, { width: 800, height: 400 }],
    [400, 300, 800, 800, { width: 400, height: 300 }],
    [3, 3000, 800, 800, { width: 1, height: 800 }],
    [0, 10, 800, 800, { width: 0, height: 0 }],
  ])('%i x %i in %i x %i', (width, height, maxWidth, maxHeight, expected) => {
    expect(fitImageSize(width, height, maxWidth, maxHeight)).toEqual(expected);
  });
});
