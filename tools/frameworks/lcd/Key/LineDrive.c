/* A {{kind}} driven low (an output at 0) or released (an input with its pull-up). */
static void drive_{{kind}}(unsigned char line, unsigned char low)
{
	(void)low;
	switch (line) {
/* {{for lines}} */
#ifdef {{macro}}{{line}}
	case {{line}}:
		{{macro}}{{line}} = 0;
		{{macro}}{{line}}C = low ? 0 : 1;
		break;
#endif
/* {{end}} */
	default:
		break;
	}
}
/* {{if read}} */
/* 1 when the {{kind}} is pulled low by a key; a {{kind}} the header does not define reads released. */
static unsigned char {{kind}}_low(unsigned char line)
{
	switch (line) {
/* {{for lines}} */
#ifdef {{macro}}{{line}}
	case {{line}}:
		return {{macro}}{{line}} == 0;
#endif
/* {{end}} */
	default:
		return 0;
	}
}
/* {{end}} */

