// The product's name, id and version, for the whole front end. The version is the package's
// (a test keeps the two equal).
import { PRODUCT_NAME } from '../constants';

export interface ProductInfo {
  readonly productName: string;
  readonly productId: string;
  readonly version: string;
}

export const productInfo: ProductInfo = Object.freeze({
  productName: PRODUCT_NAME,
  productId: 'VELMO.V1',
  version: '0.1.1',
});
