/* Scans of a key held before its hold action, and between repeats, one every SCAN_MS. */
#define SCAN_MS         16
#define HOLD_START      60
#define HOLD_REPEAT     12
/* A key pressed while a frame goes out: seen at WATCH_COUNT watches in a row (WATCH_TICKS of
 * timer 0 apart at least), it runs when the frame has gone out. */
#define WATCH_COUNT     3
#define NO_RESULT       0xFF

unsigned char key_result, key_probe, key_calls;
static unsigned char pressed = KEY_NONE;  /* the key being handled */
static unsigned char held;
static unsigned char latched = KEY_NONE;  /* a key pressed while a frame went out */
static unsigned char watched = KEY_NONE, watch_count;
static unsigned char holding[2] = { KEY_NONE, KEY_NONE };
