/* VARNSEL.EXE in the small model: a 32-byte MZ header, the code at CS:0, then data, bss and the
   two stacks in one segment that DS, ES and SS all name. Linked to ELF and then copied out as a
   flat file, so every symbol has its final offset. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

main_stack_bytes = 6144;
interrupt_stack_bytes = 2048;

SECTIONS
{
  .header 0 : AT(0)
  {
    SHORT(0x5A4D)                         /* "MZ" */
    SHORT(__file_bytes % 512)             /* bytes in the last 512-byte page */
    SHORT((__file_bytes + 511) / 512)     /* pages */
    SHORT(0)                              /* no relocations: the code finds DS from SS */
    SHORT(2)                              /* header paragraphs */
    SHORT(__extra_paragraphs)             /* minimum memory beyond the image ... */
    SHORT(__extra_paragraphs)             /* ... and no more: DOS keeps the rest free */
    SHORT(__code_paragraphs)              /* SS, relative to the load segment */
    SHORT(__stack_top)                    /* SP */
    SHORT(0)                              /* checksum */
    SHORT(_start)                         /* IP */
    SHORT(0)                              /* CS, relative to the load segment */
    SHORT(0x1C)                           /* relocation table offset */
    SHORT(0)                              /* overlay */
    LONG(0)
  }

  .text 0 : AT(32)
  {
    *(.start)
    *(.text .text.*)
    . = ALIGN(16);
  }
  __code_paragraphs = SIZEOF(.text) / 16;

  .data 0 : AT(32 + SIZEOF(.text))
  {
    *(.rodata .rodata.*)
    *(.data .data.*)
  }
  __file_bytes = 32 + SIZEOF(.text) + SIZEOF(.data);

  .bss (NOLOAD) :
  {
    __bss_start = .;
    *(.bss .bss.*)
    *(COMMON)
    . = ALIGN(16);
    __bss_end = .;
    __interrupt_stack_bottom = .;
    . += interrupt_stack_bytes;
    __interrupt_stack_top = .;
    . += main_stack_bytes;
    __stack_top = .;
  }
  __extra_paragraphs = (__stack_top - SIZEOF(.data) + 15) / 16;

  /* Constructors would never run: every global of the program is constant-initialised. */
  .constructors (NOLOAD) : { *(.init_array* .ctors* .fini_array* .dtors*) }

  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) *(.gnu*) }
}

ASSERT(SIZEOF(.constructors) == 0, "a global needs a constructor, which nothing would run")
ASSERT(__stack_top <= 0xFFF0, "data, bss and stacks must fit one 64 KiB segment")
ASSERT(SIZEOF(.text) <= 0x10000, "the code must fit one 64 KiB segment")
