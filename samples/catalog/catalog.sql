-- The sample design catalog: its schema and its rows, one text that
-- loads into an SQLite file or a PostgreSQL database alike.
CREATE TABLE abcgroup (
  group_id INTEGER NOT NULL PRIMARY KEY,
  level VARCHAR(1) NOT NULL,
  group_name VARCHAR(255) NOT NULL
);
CREATE TABLE abctree (
  a_group INTEGER NOT NULL,
  b_group INTEGER NOT NULL,
  c_group INTEGER NOT NULL
);
CREATE TABLE TDL (
  design_id VARCHAR(255) NOT NULL,
  descript VARCHAR(255),
  stitch_nr INTEGER,
  colour_nr INTEGER,
  trims_nr INTEGER,
  stops_nr INTEGER,
  height INTEGER,
  width INTEGER,
  chenille INTEGER,
  applique INTEGER,
  status BIGINT,
  designer VARCHAR(255),
  group_id1 INTEGER,
  group_id2 INTEGER,
  group_id3 INTEGER,
  group_id4 INTEGER,
  group_id5 INTEGER,
  general VARCHAR(255),
  user1strg VARCHAR(255),
  user2strg VARCHAR(255),
  user3strg VARCHAR(255),
  user4strg VARCHAR(255),
  user5strg VARCHAR(255),
  width_mm DOUBLE PRECISION,
  height_mm DOUBLE PRECISION
);
CREATE TABLE lmkeyw (
  keyw_name VARCHAR(255)
);
CREATE INDEX tdl_design_id ON TDL (design_id);
CREATE INDEX tdl_group_id1 ON TDL (group_id1);
CREATE INDEX tdl_group_id2 ON TDL (group_id2);
CREATE INDEX tdl_group_id3 ON TDL (group_id3);
CREATE INDEX tdl_group_id4 ON TDL (group_id4);
CREATE INDEX tdl_group_id5 ON TDL (group_id5);
CREATE INDEX abctree_groups ON abctree (a_group, b_group, c_group);

INSERT INTO abcgroup VALUES (1, 'A', 'Flowers');
INSERT INTO abcgroup VALUES (2, 'A', 'Animals');
INSERT INTO abcgroup VALUES (3, 'A', 'Sports');
INSERT INTO abcgroup VALUES (5, 'B', 'Garden');
INSERT INTO abcgroup VALUES (6, 'B', 'Wild Flowers');
INSERT INTO abcgroup VALUES (7, 'B', 'Pets');
INSERT INTO abcgroup VALUES (8, 'B', 'Ball Games');
INSERT INTO abcgroup VALUES (12, 'C', ' roses ');
INSERT INTO abcgroup VALUES (13, 'C', 'Tulips');
INSERT INTO abcgroup VALUES (14, 'C', 'Cats');
INSERT INTO abcgroup VALUES (15, 'C', 'Dogs');
INSERT INTO abcgroup VALUES (17, 'C', 'Soccer');
INSERT INTO abctree VALUES (1, 5, -1);
INSERT INTO abctree VALUES (1, 6, -1);
INSERT INTO abctree VALUES (2, 7, -1);
INSERT INTO abctree VALUES (3, 8, -1);
INSERT INTO abctree VALUES (1, 5, 12);
INSERT INTO abctree VALUES (1, 5, 13);
INSERT INTO abctree VALUES (1, 6, 13);
INSERT INTO abctree VALUES (2, 7, 14);
INSERT INTO abctree VALUES (2, 7, 15);
INSERT INTO abctree VALUES (3, 8, 17);
INSERT INTO TDL VALUES ('ROSE01', 'Red rose', 4200, 3, 0, 0, 500, 480, 0, 0, 0, 'A. Weaver', 12, 5, 1, 0, 0, '', 'FLOWER', 'ROSE', '', '', '', 48.0, 50.0);
INSERT INTO TDL VALUES ('ROSE02', 'Rose bouquet', 8800, 5, 0, 0, 900, 700, 0, 0, 65536, 'A. Weaver', 12, 0, 0, 0, 0, '', 'FLOWER', 'ROSE', 'BOUQUET', '', '', 70.0, 90.0);
INSERT INTO TDL VALUES ('TULIP1', 'Tulip', 2500, 2, 0, 0, 400, 300, 0, 0, 1073741824, 'B. Stitch', 13, 0, 0, 0, 0, '', 'FLOWER', 'TULIP', '', '', '', 30.0, 40.0);
INSERT INTO TDL VALUES ('TULIP2', 'Two tulips', 5200, 4, 0, 0, 620, 610, 0, 0, 1073872896, 'B. Stitch', 13, 6, 0, 0, 0, '', 'FLOWER', 'TULIP', '', '', '', 61.0, 62.0);
INSERT INTO TDL VALUES ('SUNFLWR', 'Sunflower', 6100, 3, 0, 0, 700, 700, 0, 0, 0, 'C. Thread', 6, 1, 0, 0, 0, '', 'FLOWER', '', '', '', '', 70.0, 70.0);
INSERT INTO TDL VALUES ('SOCCER1', 'Soccer ball', 3000, 2, 0, 0, 508, 508, 0, 0, 1073741825, 'D. Needle', 17, 8, 3, 0, 0, '', 'SPORT', 'BALL', '', '', '', 50.8, 50.8);
INSERT INTO TDL VALUES ('SKATER', 'Skater', 12000, 6, 0, 0, 1100, 800, 0, 0, 0, 'D. Needle', 3, 0, 0, 0, 0, '', 'SPORT', '', '', '', '', 80.0, 110.0);
INSERT INTO TDL VALUES ('CAT01', 'Sitting cat', 4800, 3, 0, 0, 600, 450, 0, 0, 196608, 'E. Loop', 14, 7, 2, 0, 0, '', 'ANIMAL', 'CAT', 'WOOL', '', '', 45.0, 60.0);
INSERT INTO TDL VALUES ('DOG01', 'Puppy', 5000, 4, 0, 0, 650, 520, 0, 0, 0, 'E. Loop', 15, 7, 2, 0, 0, '', 'ANIMAL', 'DOG', '', '', '', 52.0, 65.0);
INSERT INTO TDL VALUES ('ABC', 'Letters ABC', 100, 1, 0, 0, 250, 762, 0, 0, 0, 'F. Hoop', 0, 0, 0, 0, 0, '', 'LETTER', '', '', '', '', 76.2, 25.0);
INSERT INTO TDL VALUES ('AQC', 'Letters AQC', 99, 1, 0, 0, 200, 200, 0, 0, 0, 'F. Hoop', 0, 0, 0, 0, 0, '', 'LETTER', '', '', '', '', 20.0, 20.0);
INSERT INTO TDL VALUES ('BUTTERFLY', 'Butterfly   ', 7300, 7, 0, 0, 800, 900, 0, 0, 1073741824, 'A. Weaver', 2, 0, 0, 0, 0, '', 'ANIMAL', 'WOOL', '', '', '', 90.0, 80.0);
INSERT INTO lmkeyw VALUES ('FLOWER');
INSERT INTO lmkeyw VALUES ('ANIMAL');
INSERT INTO lmkeyw VALUES ('SPORT');
INSERT INTO lmkeyw VALUES ('ROSE');
INSERT INTO lmkeyw VALUES ('TULIP');
INSERT INTO lmkeyw VALUES ('BALL');
INSERT INTO lmkeyw VALUES ('CAT');
INSERT INTO lmkeyw VALUES ('DOG');
INSERT INTO lmkeyw VALUES ('WOOL');
INSERT INTO lmkeyw VALUES ('LETTER');
INSERT INTO lmkeyw VALUES ('BOUQUET');
INSERT INTO lmkeyw VALUES ('  ');
