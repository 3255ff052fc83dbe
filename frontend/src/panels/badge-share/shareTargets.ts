// Where a share goes: the services' public share pages and the product's own
// address that ends every share text. Kept here so a move of either is one edit.

/** The product's web address. A reserved name until the product has its own. */
export const PRODUCT_URL = "https://tarnwell.example";

/** The post-composing page of X (formerly Twitter). */
export const TWITTER_SHARE_PAGE = "https://x.com/intent/tweet";

/** LinkedIn's feed with its share box open. */
export const LINKEDIN_SHARE_PAGE = "https://www.linkedin.com/feed/?shareActive=true";

export function twitterShareUrl(text: string): string {
  return `${TWITTER_SHARE_PAGE}?text=${encodeURIComponent(text)}`;
}

export function linkedInShareUrl(text: string): string {
  return `${LINKEDIN_SHARE_PAGE}&text=${encodeURIComponent(text)}`;
}
