-- The design catalog's schema for a PostgreSQL database a shop shares:
--   psql -d catalog -v ON_ERROR_STOP=1 -f scripts/catalog-schema.sql
-- Texts are "text" (a shop's names, descriptions and keywords may be of any
-- length; the viewer reads at most 255 characters of each), counts and
-- sizes 64-bit. The role the workstations read with is granted SELECT only
-- (see the README's section on the catalog).
CREATE TABLE abcgroup (
  group_id BIGINT NOT NULL PRIMARY KEY,
  level TEXT NOT NULL,
  group_name TEXT NOT NULL
);
CREATE TABLE abctree (
  a_group BIGINT NOT NULL,
  b_group BIGINT NOT NULL,
  c_group BIGINT NOT NULL
);
CREATE TABLE TDL (
  design_id TEXT NOT NULL,
  descript TEXT,
  stitch_nr BIGINT,
  colour_nr BIGINT,
  trims_nr BIGINT,
  stops_nr BIGINT,
  height BIGINT,
  width BIGINT,
  chenille BIGINT,
  applique BIGINT,
  status BIGINT,
  designer TEXT,
  group_id1 BIGINT,
  group_id2 BIGINT,
  group_id3 BIGINT,
  group_id4 BIGINT,
  group_id5 BIGINT,
  general TEXT,
  user1strg TEXT,
  user2strg TEXT,
  user3strg TEXT,
  user4strg TEXT,
  user5strg TEXT,
  width_mm DOUBLE PRECISION,
  height_mm DOUBLE PRECISION
);
CREATE TABLE lmkeyw (
  keyw_name TEXT
);
CREATE INDEX tdl_design_id ON TDL (design_id);
CREATE INDEX tdl_group_id1 ON TDL (group_id1);
CREATE INDEX tdl_group_id2 ON TDL (group_id2);
CREATE INDEX tdl_group_id3 ON TDL (group_id3);
CREATE INDEX tdl_group_id4 ON TDL (group_id4);
CREATE INDEX tdl_group_id5 ON TDL (group_id5);
CREATE INDEX abctree_groups ON abctree (a_group, b_group, c_group);
